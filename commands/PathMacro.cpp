#include "commands/PathMacro.h"

#include "panels/ListBox.h"
#include "shell/globals.h"

PathMacro::PathMacro() : CommandMacro("({P}", 0) {}

char *PathMacro::expand(const CommandContext *)
{
    ListBox *panel = nullptr;
    if (param[0] == 'A' && param[1] == '\0')
        panel = activeListBox;
    else if (param[0] == 'P' && param[1] == '\0')
        panel = passiveListBox;
    if (panel == nullptr)
        return nullptr;
    return quoted(panel->path);
}
