/*
 * The byte size, converted to long and printed in decimal, goes through whole rather than padded.
 */
#include "panels/FormatSize.h"

#include <cstdio>

#include "panels/DirEntry.h"

FormatSize::FormatSize() : FormatMacro("({Size}", 0)
{
}

char *FormatSize::format(const DirEntry *entry, const char *)
{
    char text[32];
    snprintf(text, sizeof text, "%ld", (long) entry->fileStat.st_size);
    return whole(text);
}
