#ifndef TELVO_COMMANDS_COMMANDTABLE_H
#define TELVO_COMMANDS_COMMANDTABLE_H

#include "commands/Command.h"
#include "util/List.h"

// The internal command keywords, bound to their functions.
class CommandTable : public List<Command> {
public:
    CommandTable();

    // Exact, case-sensitive lookup; NULL when no keyword matches.
    CommandFunction find(const char *keyword);
};

#endif
