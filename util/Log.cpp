#include "util/Log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <unistd.h>

#include "util/PipeSize.h"

namespace {

// Set once by start-up; until then everything goes to descriptor 2.
int pipeWriteFd = -1;
size_t (*drainPipe)(size_t max) = nullptr;

} // namespace

void setLogPipe(int writeFd, size_t (*drain)(size_t max))
{
    pipeWriteFd = writeFd;
    drainPipe = drain;
}

void logShownPart(const char *name, size_t limit, unsigned long long leftOut)
{
    if (leftOut != 0)
        logPrintf("%s: only the first %zu MiB are shown, %llu more bytes were left out.\n", name, limit >> 20,
                  leftOut);
    else
        logPrintf("%s: only the first %zu MiB are shown.\n", name, limit >> 20);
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

    int fd = pipeWriteFd >= 0 ? pipeWriteFd : 2;
    const char *rest = message;
    size_t left = (size_t) length;
    while (left > 0) {
        ssize_t written = write(fd, rest, left);
        if (written > 0) {
            rest += written;
            left -= (size_t) written;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN && fd == pipeWriteFd && drainPipe != nullptr) {
            // We are the pipe's only reader: a full pipe would never empty
            // while we wait, so move what waits in it into the log pane first.
            if (drainPipe(defaultPipeSize) == 0)
                break;
        } else {
            break;
        }
    }
    if (message != buffer)
        delete[] message;
}

void logCallFailure(const char *call, int error)
{
    logPrintf("%s() failed, errno = %d\n", call, error);
}
