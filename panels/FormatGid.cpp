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

FormatGid::FormatGid() : FormatMacro("({Gid}", 0)
{
}

char *FormatGid::format(const DirEntry *entry, const char *)
{
    return padded(names.nameOf((long) entry->fileStat.st_gid, groupName));
}

void FormatGid::forgetNames()
{
    names.clear();
}
