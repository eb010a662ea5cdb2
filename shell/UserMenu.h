#ifndef TELVO_SHELL_USERMENU_H
#define TELVO_SHELL_USERMENU_H

#include "commands/CommandEntryList.h"

// One of the sixteen user menus: its items and its cascade's title.
class UserMenu {
public:
    CommandEntryList entries;
    char title[64];

    UserMenu();
};

#endif
