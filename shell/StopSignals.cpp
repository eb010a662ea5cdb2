#include "shell/StopSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "commands/ProcessRunner.h"

namespace {

const int stopSignals[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t caughtSignal = 0;
int wakeRead = -1;
int wakeWrite = -1;

// Only what is async-signal-safe: a flag and one byte into a non-blocking pipe
// (a full pipe already wakes the loop).
void noteStopSignal(int signal)
{
    int savedErrno = errno;
    caughtSignal = signal;
    char byte = 1;
    ssize_t ignored = write(wakeWrite, &byte, 1);
    (void) ignored;
    errno = savedErrno;
}

} // namespace

int installStopSignals()
{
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

int stopSignalFd()
{
    return wakeRead;
}

void endOnStopSignal()
{
    int signal = caughtSignal;
    if (signal == 0)
        return;
    stopRunningCommand();
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Not reached for these three signals at their default.
    _exit(128 + signal);
}
