#include "shell/EventLoop.h"

#include <poll.h>
#include <unistd.h>

#include "shell/Services.h"
#include "shell/StopSignals.h"
#include "shell/globals.h"
#include "util/PipeSize.h"
#include "util/ShownBytes.h"

namespace {

// One read of at most one piece; a NUL inside is shown as a mark, so that
// nothing after it is lost.
ssize_t readPiece(int fd, char *buffer)
{
    ssize_t n = read(fd, buffer, pipePieceSize);
    if (n > 0) {
        markNulBytes(buffer, (size_t) n);
        buffer[n] = '\0';
    }
    return n;
}

// The pipes as the toolkit's inputs, for one wait of waitForInput.
XtInputId waitInputs[4];
int waitInputCount = 0;

// Whatever the wait dispatches may start a loop of its own (a button that runs
// a command): the pipes must not stay inputs there, where a pipe holding data
// would make every XtAppPending report work for ever.
void releaseWaitInputs()
{
    while (waitInputCount > 0)
        XtRemoveInput(waitInputs[--waitInputCount]);
}

// The pipes only end the toolkit's wait; the pass reads them itself.
void pipeReadable(XtPointer, int *, XtInputId *)
{
    releaseWaitInputs();
}

} // namespace

void waitForInput(int statusFd)
{
    int fds[] = {logFd, viewFd, statusFd, stopSignalFd()};
    if (display == nullptr) {
        struct pollfd polled[4];
        nfds_t count = 0;
        for (int fd : fds)
            if (fd >= 0)
                polled[count++] = {fd, POLLIN, 0};
        poll(polled, count, -1);
        return;
    }
    // The toolkit's own wait knows when its next timer is due: it blocks
    // until one thing comes and handles that one (a due timer, an event, or a
    // pipe's do-nothing input). The pipes are its inputs only for this wait,
    // so that the pending-work loop never sees them.
    releaseWaitInputs();
    for (int fd : fds)
        if (fd >= 0)
            waitInputs[waitInputCount++] =
                XtAppAddInput(appContext, fd, (XtPointer) XtInputReadMask, pipeReadable, nullptr);
    XtAppProcessEvent(appContext, XtIMAll);
    releaseWaitInputs();
}

int dispatchPending()
{
    // Called from inside a wait's dispatch, it is a nested loop's pass.
    releaseWaitInputs();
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
    char buffer[pipePieceSize + 1];
    int idle = 0;
    for (;;) {
        endOnStopSignal();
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
