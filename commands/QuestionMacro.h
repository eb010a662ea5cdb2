#ifndef TELVO_COMMANDS_QUESTIONMACRO_H
#define TELVO_COMMANDS_QUESTIONMACRO_H

#include "commands/CommandMacro.h"

// "({Q}question)": asks the question; OK removes the macro, anything else cancels.
class QuestionMacro : public CommandMacro {
public:
    QuestionMacro();
    char *expand(const CommandContext *context) override;
};

#endif
