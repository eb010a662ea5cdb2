#ifndef TELVO_COMMANDS_PATHMACRO_H
#define TELVO_COMMANDS_PATHMACRO_H

#include "commands/PanelMacro.h"

// "({P}A)" and "({P}P)": the quoted path of the active or the passive panel.
class PathMacro : public PanelMacro {
public:
    PathMacro();
    char *expand(const CommandContext *context) override;
};

#endif
