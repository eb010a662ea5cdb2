#include "commands/Command.h"

#include <cstring>
#include <strings.h>

Command::Command(const char *commandName, CommandFunction commandFunction)
    : function(commandFunction), priority(0)
{
    name = new char[strlen(commandName) + 1];
    strcpy(name, commandName);
}

Command::~Command()
{
    delete[] name;
}

int Command::precedes(const Command *other) const
{
    return strcasecmp(name, other->name) < 0 ? 1 : 0;
}
