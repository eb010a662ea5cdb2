#include "commands/TypeCheckList.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "panels/DirEntry.h"
#include "util/Log.h"

void TypeCheckList::dispatch(DirEntry *entry)
{
    TypeCheck *type = first();
    if (access(entry->name, R_OK) == -1) {
        // The message is the program's own, spacing included.
        logPrintf("access( \"%s\", R_OK): %s.\n", entry->name, strerror(errno));
        return;
    }
    // The panel's lstat size: for a link, the link's own.
    if (entry->fileStat.st_size == 0)
        logPrintf("Warning: Filesize(\"%s\") = 0.\n", entry->name);
    for (; type != nullptr; type = next()) {
        if (type->matches(entry)) {
            type->execute(entry);
            return;
        }
    }
}
