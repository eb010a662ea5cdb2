#include "shell/StopSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int stopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// What main hands over: it knows what runs that must not outlive us.
void (*beforeEnding)() = nullptr;
volatile sig_atomic_t caughtSignal = 0;
volatile sig_atomic_t deferred = 0;
int wakeRead = -1;
int wakeWrite = -1;

// The program ends as the signal's default would: the signal is put back to
// its default and raised while it is blocked, so that it is delivered the
// moment it is unblocked (in the handler: when the handler returns).
void endAsByDefault(int signal)
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
}

// Only what is async-signal-safe: sigaction and raise, or a flag and one
// byte into a non-blocking pipe (a full pipe already wakes the loop).
void noteStopSignal(int signal)
{
    if (!deferred) {
        endAsByDefault(signal);
        return;
    }
    int savedErrno = errno;
    caughtSignal = signal;
    char byte = 1;
    ssize_t ignored = write(wakeWrite, &byte, 1);
    (void) ignored;
    errno = savedErrno;
}

} // namespace

int installStopSignals(void (*stopFirst)())
{
    beforeEnding = stopFirst;
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return -1;
    wakeRead = fds[0];
    wakeWrite = fds[1];
    struct sigaction handler = {};
    handler.sa_handler = noteStopSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    for (int signal : stopSignals) {
        struct sigaction previous;
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &handler, nullptr);
    }
    return 0;
}

void ignoreStopSignals()
{
    struct sigaction ignored = {};
    ignored.sa_handler = SIG_IGN;
    for (int signal : stopSignals)
        sigaction(signal, &ignored, nullptr);
}

int stopSignalFd()
{
    return wakeRead;
}

void deferStopSignals()
{
    deferred = 1;
}

void resumeStopSignals()
{
    // From here the handler ends the program itself; a signal that came
    // before is noted, and ends it now.
    deferred = 0;
    endOnStopSignal();
}

void endOnStopSignal()
{
    int signal = caughtSignal;
    if (signal == 0)
        return;
    if (beforeEnding != nullptr)
        beforeEnding();
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_BLOCK, &only, nullptr);
    endAsByDefault(signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    // Not reached for these three signals at their default.
    _exit(128 + signal);
}
