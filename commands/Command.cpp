/*
 * Gives a keyword its own copy of the name, released when the command is destroyed.
 */
#include "commands/Command.h"

#include <cstring>
#include <strings.h>

#include "util/CopyString.h"

Command::Command(const char *commandName, CommandFunction commandFunction)
    : name(copyString(commandName)), function(commandFunction), priority(0)
{
}

Command::~Command()
{
    delete[] name;
}

int Command::precedes(const Command *other) const
{
    // Case-insensitive, so "exit" precedes "RESTART".
    return strcasecmp(name, other->name) < 0 ? 1 : 0;
}
