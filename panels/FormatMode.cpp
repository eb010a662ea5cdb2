/*
 * Renders the mode column as a type letter followed by the owner, group and other permission
 * digits.
 */
#include "panels/FormatMode.h"

#include <cstdio>

#include "panels/DirEntry.h"

FormatMode::FormatMode() : FormatMacro("({Mode}", 0)
{
}

char *FormatMode::format(const DirEntry *entry, const char *)
{
    mode_t mode = entry->fileStat.st_mode;
    // Regular files, sockets and any other type keep the empty letter.
    const char *letter = "";
    if (S_ISLNK(mode))
        letter = "l";
    else if (S_ISDIR(mode))
        letter = "d";
    else if (S_ISCHR(mode))
        letter = "c";
    else if (S_ISBLK(mode))
        letter = "b";
    else if (S_ISFIFO(mode))
        letter = "p";
    char text[32];
    // Each digit is three bits shifted down by 6, 3 and 0: a directory with mode 0755 gives
    // "d755".
    snprintf(text, sizeof text, "%s%d%d%d", letter, (int) ((mode >> 6) & 7), (int) ((mode >> 3) & 7),
             (int) (mode & 7));
    return padded(text);
}
