#ifndef TELVO_COMMANDS_ENTRYMACRO_H
#define TELVO_COMMANDS_ENTRYMACRO_H

#include "commands/CommandMacro.h"

class DirEntry;

// "({a})": the quoted name of the context's entry; empty when there is none.
class EntryMacro : public CommandMacro {
public:
    EntryMacro();
    char *expand(const CommandContext *context) override;

    // The double-clicked entry, else the active panel's entry at the first
    // selected position, else NULL.
    static DirEntry *contextEntry(const CommandContext *context);
};

#endif
