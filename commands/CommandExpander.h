#ifndef TELVO_COMMANDS_COMMANDEXPANDER_H
#define TELVO_COMMANDS_COMMANDEXPANDER_H

#include "commands/CommandMacro.h"
#include "util/List.h"

class CommandContext;

// Expands a configured command line with its macros into `text`, which the
// calling command reads after a successful expand.
class CommandExpander : public List<CommandMacro> {
public:
    enum { textSize = 131072 };

    char *match;
    char text[textSize];

    CommandExpander();

    // 1 when text holds the expanded line; 0 when there is no line or a macro
    // cancelled (or the line does not fit).
    int expand(const CommandContext *context, int background);
};

#endif
