/*
 * Shows the entry's name padded, or cut, to the column width.
 */
#include "panels/FormatName.h"

#include "panels/DirEntry.h"

FormatName::FormatName() : FormatMacro("({Name}", 0)
{
}

char *FormatName::format(const DirEntry *entry, const char *)
{
    return padded(entry->name);
}
