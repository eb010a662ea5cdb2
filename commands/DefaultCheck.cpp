#include "commands/DefaultCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include "panels/DirEntry.h"

DefaultCheck::DefaultCheck(const char *typeName, CommandFunction commandFunction, int typePriority,
                           const char *line, const char *notifyCommand)
    : TypeCheck(typeName, commandFunction, typePriority, line, notifyCommand)
{
}

DefaultCheck::~DefaultCheck() = default;

int DefaultCheck::matches(const DirEntry *entry)
{
    // Without blocking, as BinCheck: a FIFO or a device gives 0 instead of a hang.
    int fd = open(entry->name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd == -1)
        return 0;
    char byte;
    int result = read(fd, &byte, 1) == 1 ? 1 : 0;
    close(fd);
    return result;
}
