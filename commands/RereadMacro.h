#ifndef TELVO_COMMANDS_REREADMACRO_H
#define TELVO_COMMANDS_REREADMACRO_H

#include "commands/PanelMacro.h"

// "({R}A)" and "({R}P)": asks for a reread of the active or passive panel after the command.
class RereadMacro : public PanelMacro {
public:
    RereadMacro();
    char *expand(const CommandContext *context) override;
};

#endif
