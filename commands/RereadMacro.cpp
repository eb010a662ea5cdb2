#include "commands/RereadMacro.h"

#include "panels/ListBox.h"

RereadMacro::RereadMacro() : CommandMacro("({R}", -1) {}

char *RereadMacro::expand(const CommandContext *)
{
    ListBox *panel = panelOfParam();
    if (panel == nullptr)
        return nullptr;
    panel->setReread(1);
    char *empty = new char[1];
    empty[0] = '\0';
    return empty;
}
