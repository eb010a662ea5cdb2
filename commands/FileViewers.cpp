#include "commands/FileViewers.h"

#include <X11/Intrinsic.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/ProcessRunner.h"
#include "shell/EventLoop.h"
#include "shell/globals.h"

namespace {

enum { sampleSize = 32, hexLineBytes = 16, hexLineLength = 65 };

// Bytes per read of the hex dump: whole lines, so only the last one is short.
enum { hexChunk = hexLineBytes * 4096 };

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

int isPrintable(unsigned char byte)
{
    return byte >= 32 && byte <= 126;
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

} // namespace

char *formatHexLine(int offset, const char *data, char *out, int n)
{
    char *p = out + sprintf(out, "%08x  ", (unsigned) offset);
    for (int i = 0; i < hexLineBytes; i++) {
        if (i < n)
            p += sprintf(p, "%02x", (unsigned char) data[i]);
        else {
            *p++ = ' ';
            *p++ = ' ';
        }
        if (i % 4 == 3)
            *p++ = ' ';
    }
    *p++ = ' ';
    *p++ = ' ';
    for (int i = 0; i < n; i++)
        *p++ = isPrintable((unsigned char) data[i]) ? data[i] : '.';
    *p++ = '\n';
    *p = '\0';
    return p;
}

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
    uint64_t size;
    int fd = openFirstWord(context, argv, &size);
    if (fd < 0)
        return fd == noWord ? 0 : -1;
    char *text = size < SIZE_MAX ? (char *) malloc((size_t) size + 1) : nullptr;
    if (text == nullptr) {
        close(fd);
        reportNoMemory(argv[0], (unsigned long long) size + 1);
        return -1;
    }
    size_t got = readUpTo(fd, text, (size_t) size);
    close(fd);
    text[got] = '\0';
    showText(text);
    free(text);
    return 0;
}

int cmdViewHex(CommandContext *context)
{
    char *argv[shortArgvSize];
    uint64_t size;
    int fd = openFirstWord(context, argv, &size);
    if (fd < 0)
        return fd == noWord ? 0 : -1;
    uint64_t lines = size / hexLineBytes + (size % hexLineBytes != 0);
    char *text = nullptr;
    char *chunk = nullptr;
    if (lines <= (SIZE_MAX - 1) / hexLineLength) {
        text = (char *) malloc((size_t) (lines * hexLineLength + 1));
        chunk = (char *) malloc(hexChunk);
    }
    if (text == nullptr || chunk == nullptr) {
        free(text);
        free(chunk);
        close(fd);
        reportNoMemory(argv[0], (unsigned long long) lines * hexLineLength + 1);
        return -1;
    }

    // A file that grew since stat is dumped up to its size at that time.
    char *end = text;
    *end = '\0';
    uint64_t offset = 0;
    while (offset < size) {
        uint64_t left = size - offset;
        size_t want = left < (uint64_t) hexChunk ? (size_t) left : (size_t) hexChunk;
        size_t got = readUpTo(fd, chunk, want);
        for (size_t i = 0; i < got; i += hexLineBytes) {
            int n = got - i < (size_t) hexLineBytes ? (int) (got - i) : (int) hexLineBytes;
            // The offset column holds 32 bits, as eight hex digits do.
            end = formatHexLine((int) (uint32_t) (offset + i), chunk + i, end, n);
        }
        offset += got;
        if (got < want)
            break;
    }
    close(fd);
    free(chunk);
    showText(text);
    free(text);
    return 0;
}
