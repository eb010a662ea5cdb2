#ifndef TELVO_COMMANDS_PANELMACRO_H
#define TELVO_COMMANDS_PANELMACRO_H

#include "commands/CommandMacro.h"

class ListBox;

// The common part of "({P}" and "({R}": a parameter that names a panel.
class PanelMacro : public CommandMacro {
protected:
    PanelMacro(const char *macroPattern, int macroPriority);

    // The panel the parameter names: exactly "A" the active one, exactly "P"
    // the passive one; NULL for anything else.
    ListBox *panelOfParam() const;
};

#endif
