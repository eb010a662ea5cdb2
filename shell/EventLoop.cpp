#include "shell/EventLoop.h"

#include <poll.h>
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
