#include "commands/PromptEntryMacro.h"

#include "commands/CommandContext.h"
#include "commands/CommandLineQuoting.h"
#include "commands/EntryMacro.h"
#include "dialogs/CDPrompt.h"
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
    char *answer = new char[1024];
    answer[0] = '\0';
    int result;
    {
        CDPrompt prompt(context->title ? context->title : "Prompt Dialog", param, answer, initial);
        result = prompt.run();
    }
    delete[] initial;
    if (result != 1) {
        delete[] answer;
        return nullptr;
    }
    return answer;
}
