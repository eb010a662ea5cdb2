/*
 * Maps the macro's parameter to one of the two global list boxes, so a macro built on it only
 * tests for NULL.
 */
#include "commands/PanelMacro.h"

#include "shell/globals.h"

PanelMacro::PanelMacro(const char *macroPattern, int macroPriority)
    : CommandMacro(macroPattern, macroPriority)
{
}

ListBox *PanelMacro::panelOfParam() const
{
    if (param[0] == 'A' && param[1] == '\0')
        return activeListBox;
    if (param[0] == 'P' && param[1] == '\0')
        return passiveListBox;
    return nullptr;
}
