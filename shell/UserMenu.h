#ifndef TELVO_SHELL_USERMENU_H
#define TELVO_SHELL_USERMENU_H

#include "commands/CommandEntryList.h"

// The user menus that the configuration can fill, numbered from 0.
const int userMenuCount = 16;

// One user menu: its items and its cascade's title.
class UserMenu {
public:
    CommandEntryList entries;
    char title[64];

    UserMenu();
};

#endif
