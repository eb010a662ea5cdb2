#include "commands/PromptEntryMacro.h"

#include "commands/CommandLineQuoting.h"
#include "commands/EntryMacro.h"
#include "commands/PromptMacro.h"
#include "panels/DirEntry.h"

PromptEntryMacro::PromptEntryMacro() : CommandMacro("({QSa}", 0) {}

char *PromptEntryMacro::expand(const CommandContext *context)
{
    DirEntry *entry = EntryMacro::contextEntry(context);
    if (entry == nullptr)
        return nullptr;
    // Preset with the form "({a}" inserts: accepting it as it stands must not
    // hand the shell a raw name. What the user types goes in as typed.
    char *initial = quoted(entry->name);
    char *answer = PromptMacro::ask(context, param, initial);
    delete[] initial;
    return answer;
}
