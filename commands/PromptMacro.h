#ifndef TELVO_COMMANDS_PROMPTMACRO_H
#define TELVO_COMMANDS_PROMPTMACRO_H

#include "commands/CommandMacro.h"

// "({QS}label)": asks for a text; the answer is inserted as typed.
class PromptMacro : public CommandMacro {
public:
    PromptMacro();
    char *expand(const CommandContext *context) override;
};

#endif
