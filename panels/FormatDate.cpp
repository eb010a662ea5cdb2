#include "panels/FormatDate.h"

#include <ctime>

#include "panels/DirEntry.h"

FormatDate::FormatDate() : FormatMacro("({Date}", 0)
{
}

char *FormatDate::format(const DirEntry *entry, const char *)
{
    // A time that local time cannot represent keeps the column layout.
    static const char unknownTime[] = "(unknown time)";
    char text[32];
    struct tm local;
    time_t modified = entry->fileStat.st_mtime;
    if (localtime_r(&modified, &local) == nullptr ||
        strftime(text, sizeof text, "%d-%b-%y %H:%M:%S", &local) == 0)
        return padded(unknownTime);
    return padded(text);
}
