#include "shell/EventLoop.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "shell/Services.h"
#include "shell/globals.h"

namespace {

// One read of at most 2047 bytes; a NUL inside ends the piece that is shown.
ssize_t readPiece(int fd, char *buffer)
{
    ssize_t n = read(fd, buffer, 2047);
    if (n > 0)
        buffer[n] = '\0';
    return n;
}

} // namespace

void processEvents(int *done)
{
    char buffer[2048];
    for (;;) {
        if (done != nullptr && *done != 0)
            return;
        usleep(1000);
        XtInputMask mask;
        while ((mask = XtAppPending(appContext)) != 0)
            XtAppProcessEvent(appContext, mask);
        if (readPiece(logFd, buffer) > 0)
            appendLog(buffer);
        if (viewFd != -1 && readPiece(viewFd, buffer) > 0)
            outputView.append(buffer);
    }
}

namespace {

// Takes what waits on fd, at most max bytes, in the loop's pieces of at most
// 2047 bytes (a NUL still ends its piece), but hands it on in one call:
// appending to a text widget costs per call far more than per byte.
size_t drainPipe(int fd, size_t max, void (*sink)(const char *text))
{
    char buffer[2048];
    std::string collected;
    size_t moved = 0;
    bool readSome = false;
    while (fd != -1 && moved < max) {
        ssize_t n = readPiece(fd, buffer);
        if (n <= 0)
            break;
        readSome = true;
        collected.append(buffer, strnlen(buffer, (size_t) n));
        moved += (size_t) n;
    }
    if (readSome)
        sink(collected.c_str());
    return moved;
}

} // namespace

size_t drainLogPipe(size_t max)
{
    return drainPipe(logFd, max, [](const char *text) { appendLog(text); });
}

size_t drainViewPipe(size_t max)
{
    return drainPipe(viewFd, max, [](const char *text) { outputView.append((char *) text); });
}

void logPrintf(const char *format, ...)
{
    // Most messages fit the buffer; a longer one (a deep path) is formatted
    // again into memory of its size, so that no byte of it is lost.
    char buffer[4096];
    char *message = buffer;
    va_list args;
    va_start(args, format);
    int length = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0)
        return;
    if ((size_t) length >= sizeof buffer) {
        message = new char[(size_t) length + 1];
        va_start(args, format);
        vsnprintf(message, (size_t) length + 1, format, args);
        va_end(args);
    }

    int fd = logWriteFd >= 0 ? logWriteFd : 2;
    const char *rest = message;
    size_t left = (size_t) length;
    while (left > 0) {
        ssize_t written = write(fd, rest, left);
        if (written > 0) {
            rest += written;
            left -= (size_t) written;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN && fd == logWriteFd) {
            // We are the pipe's only reader: a full pipe would never empty
            // while we wait, so move what waits in it into the log pane first.
            if (drainLogPipe(65536) == 0)
                break;
        } else {
            break;
        }
    }
    if (message != buffer)
        delete[] message;
}
