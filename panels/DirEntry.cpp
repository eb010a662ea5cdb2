/*
 * Holds an entry's own copy of its name and its stat record, and orders entries for the panel.
 */
#include "panels/DirEntry.h"

#include <cstring>
#include <strings.h>

#include "util/CopyString.h"

DirEntry::DirEntry(const char *entryName, const struct stat *status)
    : name(copyString(entryName)), fileStat(*status)
{
}

DirEntry::~DirEntry()
{
    delete[] name;
}

int DirEntry::precedes(const DirEntry *other) const
{
    // ".." is tested before the other entry, so two ".." entries each report preceding the other.
    if (strcmp(name, "..") == 0)
        return 1;
    if (strcmp(other->name, "..") == 0)
        return 0;
    bool thisDir = S_ISDIR(fileStat.st_mode);
    bool otherDir = S_ISDIR(other->fileStat.st_mode);
    if (thisDir != otherDir)
        return thisDir ? 1 : 0;
    return strcasecmp(name, other->name) < 0 ? 1 : 0;
}
