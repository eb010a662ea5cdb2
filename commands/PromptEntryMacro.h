#ifndef TELVO_COMMANDS_PROMPTENTRYMACRO_H
#define TELVO_COMMANDS_PROMPTENTRYMACRO_H

#include "commands/CommandMacro.h"

// "({QSa}label)": asks for a text, the field preset with the entry's quoted name.
class PromptEntryMacro : public CommandMacro {
public:
    PromptEntryMacro();
    char *expand(const CommandContext *context) override;
};

#endif
