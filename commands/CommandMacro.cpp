#include "commands/CommandMacro.h"

#include <cstring>

CommandMacro::CommandMacro(const char *macroPattern, int macroPriority) : priority(macroPriority)
{
    pattern = new char[strlen(macroPattern) + 1];
    strcpy(pattern, macroPattern);
    param[0] = '\0';
}

CommandMacro::~CommandMacro()
{
    delete[] pattern;
}

char *CommandMacro::find(char *) { return nullptr; }
void CommandMacro::parse(char *) {}
void CommandMacro::insert(char *, const char *) {}

int CommandMacro::precedes(const CommandMacro *other) const
{
    return other->priority < priority ? 1 : 0;
}
