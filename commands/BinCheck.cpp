#include "commands/BinCheck.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "panels/DirEntry.h"

BinCheck::BinCheck(const char *typeName, CommandFunction commandFunction, int typePriority,
                   const char *line, const char *notifyCommand, const char *sequence, int fileOffset)
    : TypeCheck(typeName, commandFunction, typePriority, line, notifyCommand),
      bytes(new char[strlen(sequence) + 1]), length(0), offset(fileOffset)
{
    // Pair by pair; a last lone digit is ignored. strtoul stops at the first
    // non-digit, so "7z" gives 0x07 and "zz" gives 0.
    for (const char *pair = sequence; pair[0] != '\0' && pair[1] != '\0'; pair += 2) {
        char digits[3] = {pair[0], pair[1], '\0'};
        bytes[length++] = (char) (strtoul(digits, nullptr, 16) & 0xff);
    }
}

BinCheck::~BinCheck()
{
    delete[] bytes;
}

int BinCheck::matches(const DirEntry *entry)
{
    // Without blocking: a FIFO or a device must not hold the program; a read
    // that would wait counts as a failed read.
    int fd = open(entry->name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd == -1)
        return 0;
    int result = 0;
    if (lseek(fd, offset, SEEK_SET) != -1) {
        char *found = new char[length + 1];
        if (read(fd, found, (size_t) length) == (ssize_t) length && memcmp(found, bytes, (size_t) length) == 0)
            result = 1;
        delete[] found;
    }
    close(fd);
    return result;
}
