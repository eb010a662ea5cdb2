#include "panels/FormatGid.h"

#include <cstdio>
#include <grp.h>

#include "panels/DirEntry.h"

FormatGid::FormatGid() : FormatMacro("({Gid}", 0)
{
}

char *FormatGid::format(const DirEntry *entry, const char *)
{
    unsigned long id = (unsigned long) entry->fileStat.st_gid;
    const char *name = names.find(id);
    char number[32];
    if (name == nullptr) {
        struct group *group = getgrgid(entry->fileStat.st_gid);
        if (group != nullptr) {
            name = group->gr_name;
        } else {
            snprintf(number, sizeof number, "%ld", (long) entry->fileStat.st_gid);
            name = number;
        }
        names.store(id, name);
    }
    return padded(name);
}

void FormatGid::forgetNames()
{
    names.clear();
}
