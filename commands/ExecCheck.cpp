/*
 * Matches entries the user may run, judged by permission bits alone: a regular file, or a link
 * whose target is not a directory, readable and executable by others, the real group or the real
 * owner.
 */
#include "commands/ExecCheck.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "panels/DirEntry.h"
#include "util/Log.h"

namespace {

// Read together with execute, for others, the real group or the real owner.
// Effective ids, supplementary groups and the superuser count for nothing.
int mayRunByBits(mode_t mode, uid_t owner, gid_t group)
{
    if ((mode & S_IROTH) && (mode & S_IXOTH))
        return 1;
    if ((mode & S_IRGRP) && (mode & S_IXGRP) && group == getgid())
        return 1;
    if ((mode & S_IRUSR) && (mode & S_IXUSR) && owner == getuid())
        return 1;
    return 0;
}

} // namespace

ExecCheck::ExecCheck(const char *typeName, CommandFunction commandFunction, int typePriority,
                     const char *line, const char *notifyCommand)
    : TypeCheck(typeName, commandFunction, typePriority, line, notifyCommand)
{
}

ExecCheck::~ExecCheck() = default;

int ExecCheck::matches(const DirEntry *entry)
{
    // fileStat describes a link itself, not its target, so links are resolved with stat below.
    const struct stat &own = entry->fileStat;
    mode_t type = own.st_mode & S_IFMT;
    if (type == S_IFREG && mayRunByBits(own.st_mode, own.st_uid, own.st_gid))
        return 1;
    if (type != S_IFLNK)
        return 0;
    struct stat target;
    if (stat(entry->name, &target) == -1) {
        logPrintf("stat() failed: %s.\n", strerror(errno));
        return 0;
    }
    // A link to a directory never matches, while a link to a device or FIFO with the bits set
    // does.
    if (S_ISDIR(target.st_mode))
        return 0;
    return mayRunByBits(target.st_mode, target.st_uid, target.st_gid);
}
