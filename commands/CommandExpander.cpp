#include "commands/CommandExpander.h"

CommandExpander::CommandExpander() : match(nullptr)
{
    text[0] = '\0';
}

int CommandExpander::expand(const CommandContext *, int) { return 0; }
