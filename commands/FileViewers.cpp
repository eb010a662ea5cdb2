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

// What VIEWASCII and VIEWHEX read: at most limit bytes of the named file, as
// readBounded leaves them in *data (NULL when the memory cannot be had).
// 0 when the file was read, -1 when it cannot be found or opened.
int readNamed(const char *name, size_t limit, char **data, size_t *length, bool *longer)
{
    struct stat status;
    if (stat(name, &status) == -1)
        return -1;
    int fd = openForViewing(name);
    if (fd < 0)
        return -1;
    *data = readBounded(fd, status.st_size > 0 ? (uint64_t) status.st_size : 0, limit, length, longer);
    close(fd);
    return 0;
}

// Shows the named file as text: 0, or -1 when it cannot be read.
int viewAscii(const char *name)
{
    char *text;
    size_t length;
    bool longer;
    if (readNamed(name, viewAsciiLimit, &text, &length, &longer) != 0)
        return -1;
    if (text == nullptr) {
        reportNoMemory(name, (unsigned long long) viewAsciiLimit + 1);
        return -1;
    }
    // The view takes a NUL-terminated text: a NUL inside would end it there.
    markNulBytes(text, length);
    text[length] = '\0';
    showText(text);
    free(text);
    if (longer)
        logShownPart(name, viewAsciiLimit, 0);
    return 0;
}

// Shows the named file as a hex dump: 0, or -1 when it cannot be read.
int viewHex(const char *name)
{
    char *bytes;
    size_t length;
    bool longer;
    if (readNamed(name, viewHexLimit, &bytes, &length, &longer) != 0)
        return -1;
    size_t lines = length / hexLineBytes + (length % hexLineBytes != 0);
    char *text = bytes != nullptr ? (char *) malloc(lines * hexLineLength + 1) : nullptr;
    if (text == nullptr) {
        free(bytes);
        reportNoMemory(name, (unsigned long long) viewHexLimit / hexLineBytes * hexLineLength + 1);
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
        logShownPart(name, viewHexLimit, 0);
    return 0;
}

// The three commands expand their line once: the result of the expansion
// when it was cancelled or holds no word, else view's on the first word.
int viewFirstWord(CommandContext *context, int (*view)(const char *name))
{
    char *argv[shortArgvSize];
    int words = expandFirstWord(context, argv, shortArgvSize);
    if (words <= 0)
        return words;
    return view(argv[0]);
}

// VIEW: text, or a hex dump when a NUL stands in the first bytes. The file
// is the one the line named at its one expansion: a question is asked once.
int viewChosen(const char *name)
{
    int fd = openForViewing(name);
    if (fd == -1)
        return -1;
    char sample[sampleSize];
    size_t got = readUpTo(fd, sample, sizeof sample);
    close(fd);
    if (got == 0) {
        logPrintf("%s: Nothing to read().\n", name);
        return -1;
    }
    // Every byte but NUL counts as text, those from 128 up included.
    for (size_t i = 0; i < got; i++)
        if (sample[i] == '\0')
            return viewHex(name);
    return viewAscii(name);
}

} // namespace

int cmdView(CommandContext *context)
{
    return viewFirstWord(context, viewChosen);
}

int cmdViewAscii(CommandContext *context)
{
    return viewFirstWord(context, viewAscii);
}

int cmdViewHex(CommandContext *context)
{
    return viewFirstWord(context, viewHex);
}
