#include "commands/DirCheck.h"

#include <cerrno>
#include <cstring>

#include "panels/DirEntry.h"
#include "util/Log.h"

DirCheck::DirCheck(const char *typeName, CommandFunction commandFunction, int typePriority,
                   const char *line, const char *notifyCommand)
    : TypeCheck(typeName, commandFunction, typePriority, line, notifyCommand)
{
}

DirCheck::~DirCheck() = default;

int DirCheck::matches(const DirEntry *entry)
{
    mode_t type = entry->fileStat.st_mode & S_IFMT;
    if (type != S_IFLNK)
        return type == S_IFDIR ? 1 : 0;
    // The panel sorts a link by its own type; as a file type its target counts.
    struct stat target;
    if (stat(entry->name, &target) == -1) {
        logPrintf("stat() failed: %s.\n", strerror(errno));
        return 0;
    }
    return S_ISDIR(target.st_mode) ? 1 : 0;
}
