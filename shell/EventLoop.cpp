#include "shell/EventLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "shell/Services.h"
#include "shell/globals.h"
#include "util/ShownBytes.h"

namespace {

// One read of at most 2047 bytes; a NUL inside is shown as a mark, so that
// nothing after it is lost.
ssize_t readPiece(int fd, char *buffer)
{
    ssize_t n = read(fd, buffer, 2047);
    if (n > 0) {
        markNulBytes(buffer, (size_t) n);
        buffer[n] = '\0';
    }
    return n;
}

// The toolkit's timers are due within this of their time: the loop cannot see
// them coming, so an idle wait never lasts longer.
const int idleWaitMs = 60;

} // namespace

void waitForInput(int statusFd)
{
    struct pollfd fds[4];
    nfds_t count = 0;
    if (display != nullptr) {
        // Requests still in our buffer could be what the server answers;
        // events that Xlib has already read leave nothing on the socket.
        XFlush(display);
        if (QLength(display) > 0)
            return;
        fds[count++] = {ConnectionNumber(display), POLLIN, 0};
    }
    for (int fd : {logFd, viewFd, statusFd})
        if (fd >= 0)
            fds[count++] = {fd, POLLIN, 0};
    poll(fds, count, idleWaitMs);
}

int dispatchPending()
{
    int dispatched = 0;
    XtInputMask mask;
    while ((mask = XtAppPending(appContext)) != 0) {
        XtAppProcessEvent(appContext, mask);
        dispatched = 1;
    }
    return dispatched;
}

void processEvents(int *done)
{
    char buffer[2048];
    int idle = 0;
    for (;;) {
        if (done != nullptr && *done != 0)
            return;
        // A pass that found nothing to do sleeps until something comes.
        if (idle)
            waitForInput(-1);
        int busy = dispatchPending();
        if (readPiece(logFd, buffer) > 0) {
            appendLog(buffer);
            busy = 1;
        }
        if (viewFd != -1 && readPiece(viewFd, buffer) > 0) {
            outputView.append(buffer);
            busy = 1;
        }
        idle = !busy;
    }
}

namespace {

const size_t pieceSize = 2047;
const size_t readSize = 128 * pieceSize;
const size_t keepLimit = 2 * 1024 * 1024;

// Takes what waits on fd, at most max bytes, and hands it on in one call:
// appending to a text widget costs per call far more than per byte. The bytes
// are read in large blocks; a NUL is shown as a mark, as in the main loop's
// small reads. The block memory is kept from call to call: fresh memory for
// every pass costs page faults even when the pipe is empty.
size_t drainPipe(int fd, size_t max, void (*sink)(const char *text))
{
    static std::string kept;
    static bool keptInUse = false;
    std::string own;
    std::string &collected = keptInUse ? own : kept;
    bool usesKept = !keptInUse;
    keptInUse = true;

    size_t filled = 0;
    size_t moved = 0;
    while (fd != -1 && moved < max) {
        size_t want = std::min(readSize, max - moved);
        if (collected.size() < filled + want + 1)
            collected.resize(filled + want + 1);
        ssize_t n = read(fd, &collected[filled], want);
        if (n <= 0)
            break;
        moved += (size_t) n;
        markNulBytes(&collected[filled], (size_t) n);
        filled += (size_t) n;
    }
    if (moved > 0) {
        collected[filled] = '\0';
        sink(collected.c_str());
    }
    // What a flood grew beyond one working dialog pass is not kept.
    if (collected.capacity() > keepLimit)
        std::string().swap(collected);
    if (usesKept)
        keptInUse = false;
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
