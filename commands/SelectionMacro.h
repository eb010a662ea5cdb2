#ifndef TELVO_COMMANDS_SELECTIONMACRO_H
#define TELVO_COMMANDS_SELECTIONMACRO_H

#include "commands/CommandMacro.h"

// "({A})": every selected entry of the active panel, quoted, each followed by a blank.
// The panel is walked once, whatever the number of selected positions.
class SelectionMacro : public CommandMacro {
public:
    SelectionMacro();
    char *expand(const CommandContext *context) override;
};

#endif
