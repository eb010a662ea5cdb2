#include "panels/FormatUid.h"

#include <cstdio>
#include <pwd.h>

#include "panels/DirEntry.h"

FormatUid::FormatUid() : FormatMacro("({Uid}", 0)
{
}

char *FormatUid::format(const DirEntry *entry, const char *)
{
    unsigned long id = (unsigned long) entry->fileStat.st_uid;
    const char *name = names.find(id);
    char number[32];
    if (name == nullptr) {
        struct passwd *user = getpwuid(entry->fileStat.st_uid);
        if (user != nullptr) {
            name = user->pw_name;
        } else {
            snprintf(number, sizeof number, "%ld", (long) entry->fileStat.st_uid);
            name = number;
        }
        names.store(id, name);
    }
    return padded(name);
}

void FormatUid::forgetNames()
{
    names.clear();
}
