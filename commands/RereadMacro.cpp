/*
 * Flags the panel named by the parameter for a reread and expands to an empty string.
 */
#include "commands/RereadMacro.h"

#include "panels/ListBox.h"
#include "util/CopyString.h"

RereadMacro::RereadMacro() : PanelMacro("({R}", -1) {}

char *RereadMacro::expand(const CommandContext *)
{
    ListBox *panel = panelOfParam();
    if (panel == nullptr)
        return nullptr;
    panel->setReread(1);
    return copyString("");
}
