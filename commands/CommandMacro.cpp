#include "commands/CommandMacro.h"

#include <cstring>

#include "util/CopyString.h"
#include "util/MaskedLine.h"

CommandMacro::CommandMacro(const char *macroPattern, int macroPriority)
    : pattern(copyString(macroPattern)), priority(macroPriority)
{
    param[0] = '\0';
}

CommandMacro::~CommandMacro()
{
    delete[] pattern;
}

int CommandMacro::find(const char *text, const char *inserted, int length) const
{
    return maskedFind(text, inserted, length, pattern);
}

void CommandMacro::parse(char *text, char *inserted, int *length, int position)
{
    // find never reports an occurrence without its ")"; such a line stays as it is.
    maskedCut(text, inserted, length, position, (int) strlen(pattern), param, sizeof param);
}

int CommandMacro::insert(char *text, char *inserted, int *length, int capacity, int position,
                         const char *value)
{
    // A command line is never run cut: a value that does not fit refuses.
    if ((size_t) *length + strlen(value) + 1 > (size_t) capacity)
        return 0;
    return maskedInsert(text, inserted, length, capacity, position, value);
}

int CommandMacro::precedes(const CommandMacro *other) const
{
    return other->priority < priority ? 1 : 0;
}
