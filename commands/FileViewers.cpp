#include "commands/FileViewers.h"

#include <X11/Intrinsic.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/HexLine.h"
#include "commands/FirstWord.h"
#include "shell/globals.h"
#include "util/Log.h"
#include "util/ShownBytes.h"

namespace {

enum { sampleSize = 32 };

// The first block of a file whose size says little (/proc reports 0).
const size_t firstBlock = 64 * 1024;

// Never waits: a FIFO without a writer or a terminal must not hang the program.
int openForViewing(const char *name)
{
    return open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// Reads until size bytes, the end of the file, an error or a read that would
// wait; returns the bytes read.
size_t readUpTo(int fd, char *buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t got = read(fd, buffer + done, size - done);
        if (got > 0)
            done += (size_t) got;
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return done;
}

void showText(char *text)
{
    outputView.open(False);
    outputView.append(text);
    outputView.home();
}

void reportNoMemory(const char *name, unsigned long long bytes)
{
    logPrintf("%s: not enough memory to view it (%llu bytes)\n", name, bytes);
}

void reportLimit(const char *name, size_t limit)
{
    logPrintf("%s: only the first %zu MiB are shown.\n", name, limit / (1024 * 1024));
}

// Reads fd to its end, but no more than limit bytes, into new memory with
// room for a NUL after them. The size from stat only sizes the first block:
// a file that grew or shrank since, or one whose size says nothing, is read
// as it is. *longer tells whether bytes remain after the limit. NULL when the
// memory cannot be had.
char *readBounded(int fd, uint64_t sizeHint, size_t limit, size_t *length, bool *longer)
{
    size_t capacity = sizeHint < limit ? (size_t) sizeHint + 1 : limit;
    if (capacity < firstBlock)
        capacity = firstBlock < limit ? firstBlock : limit;
    char *buffer = (char *) malloc(capacity + 1);
    size_t got = 0;
    *longer = false;
    while (buffer != nullptr) {
        got += readUpTo(fd, buffer + got, capacity - got);
        if (got < capacity)
            break;
        if (capacity == limit) {
            char probe;
            *longer = readUpTo(fd, &probe, 1) == 1;
            break;
        }
        size_t grown = capacity < limit / 2 ? capacity * 2 : limit;
        char *bigger = (char *) realloc(buffer, grown + 1);
        if (bigger == nullptr) {
            free(buffer);
            buffer = nullptr;
        } else {
            buffer = bigger;
            capacity = grown;
        }
    }
    *length = got;
    return buffer;
}

enum { noWord = -2 };

// Expands the line and opens the file its first word names, with its size
// from stat. The descriptor; noWord when the line holds no word; -1 when the
// expansion was cancelled or the file cannot be found or opened.
int openFirstWord(CommandContext *context, char **argv, uint64_t *size)
{
    int words = expandFirstWord(context, argv, shortArgvSize);
    if (words <= 0)
        return words == 0 ? noWord : -1;
    struct stat status;
    if (stat(argv[0], &status) == -1)
        return -1;
    *size = status.st_size > 0 ? (uint64_t) status.st_size : 0;
    return openForViewing(argv[0]);
}

// What VIEWASCII and VIEWHEX read: the file the line's first word names, at
// most limit bytes of it, as readBounded leaves them in *data (NULL when the
// memory cannot be had). 1 when the file was read; 0 when the line holds no
// word; -1 when the expansion was cancelled or the file cannot be opened.
int readFirstWord(CommandContext *context, char **argv, size_t limit, char **data, size_t *length,
                  bool *longer)
{
    uint64_t size;
    int fd = openFirstWord(context, argv, &size);
    if (fd < 0)
        return fd == noWord ? 0 : -1;
    *data = readBounded(fd, size, limit, length, longer);
    close(fd);
    return 1;
}

} // namespace

int cmdView(CommandContext *context)
{
    char *argv[shortArgvSize];
    int words = expandFirstWord(context, argv, shortArgvSize);
    if (words <= 0)
        return words;
    int fd = openForViewing(argv[0]);
    if (fd == -1)
        return -1;
    char sample[sampleSize];
    size_t got = readUpTo(fd, sample, sizeof sample);
    close(fd);
    if (got == 0) {
        logPrintf("%s: Nothing to read().\n", argv[0]);
        return -1;
    }
    // Every byte but NUL counts as text, those from 128 up included.
    for (size_t i = 0; i < got; i++)
        if (sample[i] == '\0')
            return cmdViewHex(context);
    return cmdViewAscii(context);
}

int cmdViewAscii(CommandContext *context)
{
    char *argv[shortArgvSize];
    char *text;
    size_t length;
    bool longer;
    int found = readFirstWord(context, argv, viewAsciiLimit, &text, &length, &longer);
    if (found <= 0)
        return found;
    if (text == nullptr) {
        reportNoMemory(argv[0], (unsigned long long) viewAsciiLimit + 1);
        return -1;
    }
    // The view takes a NUL-terminated text: a NUL inside would end it there.
    markNulBytes(text, length);
    text[length] = '\0';
    showText(text);
    free(text);
    if (longer)
        reportLimit(argv[0], viewAsciiLimit);
    return 0;
}

int cmdViewHex(CommandContext *context)
{
    char *argv[shortArgvSize];
    char *bytes;
    size_t length;
    bool longer;
    int found = readFirstWord(context, argv, viewHexLimit, &bytes, &length, &longer);
    if (found <= 0)
        return found;
    size_t lines = length / hexLineBytes + (length % hexLineBytes != 0);
    char *text = bytes != nullptr ? (char *) malloc(lines * hexLineLength + 1) : nullptr;
    if (text == nullptr) {
        free(bytes);
        reportNoMemory(argv[0], (unsigned long long) viewHexLimit / hexLineBytes * hexLineLength + 1);
        return -1;
    }
    char *end = text;
    *end = '\0';
    for (size_t i = 0; i < length; i += hexLineBytes) {
        int n = length - i < (size_t) hexLineBytes ? (int) (length - i) : (int) hexLineBytes;
        end = formatHexLine((int) i, bytes + i, end, n);
    }
    free(bytes);
    showText(text);
    free(text);
    if (longer)
        reportLimit(argv[0], viewHexLimit);
    return 0;
}
