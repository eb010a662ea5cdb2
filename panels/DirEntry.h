#ifndef TELVO_PANELS_DIRENTRY_H
#define TELVO_PANELS_DIRENTRY_H

#include <sys/stat.h>

// One entry of a directory panel: its name and the whole lstat record.
class DirEntry {
public:
    char *name;
    struct stat fileStat;

    DirEntry(const char *entryName, const struct stat *status);
    ~DirEntry();

    DirEntry(const DirEntry &) = delete;
    DirEntry &operator=(const DirEntry &) = delete;

    // Panel order: ".." first, then directories (by lstat type), then the
    // rest; names compared without regard to case.
    int precedes(const DirEntry *other) const;
};

#endif
