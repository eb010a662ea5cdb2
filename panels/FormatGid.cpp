/*
 * Supplies the group column: the entry's group id goes through the shared id formatting with a
 * group-database lookup.
 */
#include "panels/FormatGid.h"

#include <grp.h>

#include "panels/DirEntry.h"

namespace {

const char *groupName(long id)
{
    struct group *group = getgrgid((gid_t) id);
    return group != nullptr ? group->gr_name : nullptr;
}

} // namespace

FormatGid::FormatGid() : FormatIdName("({Gid}", groupName)
{
}

char *FormatGid::format(const DirEntry *entry, const char *)
{
    return formatId((long) entry->fileStat.st_gid);
}
