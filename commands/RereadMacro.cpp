#include "commands/RereadMacro.h"

#include "panels/ListBox.h"
#include "shell/globals.h"

RereadMacro::RereadMacro() : CommandMacro("({R}", -1) {}

char *RereadMacro::expand(const CommandContext *)
{
    ListBox *panel = nullptr;
    if (param[0] == 'A' && param[1] == '\0')
        panel = activeListBox;
    else if (param[0] == 'P' && param[1] == '\0')
        panel = passiveListBox;
    if (panel == nullptr)
        return nullptr;
    panel->setReread(1);
    char *empty = new char[1];
    empty[0] = '\0';
    return empty;
}
