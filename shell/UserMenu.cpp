/*
 * Gives each user menu a fixed placeholder cascade title when constructed.
 */
#include "shell/UserMenu.h"

#include <cstring>

UserMenu::UserMenu()
{
    strcpy(title, "<No Title defined>");
}
