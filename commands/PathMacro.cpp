/*
 * Expands to the quoted path of the panel the parameter names; any other parameter makes expand
 * return NULL.
 */
#include "commands/PathMacro.h"

#include "commands/CommandLineQuoting.h"
#include "panels/ListBox.h"

PathMacro::PathMacro() : PanelMacro("({P}", 0) {}

char *PathMacro::expand(const CommandContext *)
{
    ListBox *panel = panelOfParam();
    if (panel == nullptr)
        return nullptr;
    return quoted(panel->path);
}
