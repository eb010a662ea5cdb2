/*
 * Supplies the owner column: the entry's user id goes through the shared id formatting with a
 * password-database lookup.
 */
#include "panels/FormatUid.h"

#include <pwd.h>

#include "panels/DirEntry.h"

namespace {

const char *userName(long id)
{
    struct passwd *user = getpwuid((uid_t) id);
    return user != nullptr ? user->pw_name : nullptr;
}

} // namespace

FormatUid::FormatUid() : FormatIdName("({Uid}", userName)
{
}

char *FormatUid::format(const DirEntry *entry, const char *)
{
    return formatId((long) entry->fileStat.st_uid);
}
