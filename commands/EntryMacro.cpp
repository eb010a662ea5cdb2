/*
 * Expands "({a})" to one quoted entry name, taken from the double-clicked entry or the first
 * selected row of the active panel.
 */
#include "commands/EntryMacro.h"

#include "commands/CommandContext.h"
#include "commands/CommandLineQuoting.h"
#include "panels/ListBox.h"
#include "shell/globals.h"
#include "util/CopyString.h"

EntryMacro::EntryMacro() : CommandMacro("({a}", 0) {}

DirEntry *EntryMacro::contextEntry(const CommandContext *context)
{
    if (context->entry != nullptr)
        return context->entry;
    if (context->selectedPositions == nullptr || context->selectedCount <= 0 || activeListBox == nullptr)
        return nullptr;
    // Selected positions are 1-based and get takes a 0-based index: position 3 reads entry 2.
    return activeListBox->get(context->selectedPositions[0] - 1);
}

char *EntryMacro::expand(const CommandContext *context)
{
    DirEntry *entry = contextEntry(context);
    if (entry == nullptr)
        return copyString("");
    return quoted(entry->name);
}
