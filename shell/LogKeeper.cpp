#include "shell/LogKeeper.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "util/Log.h"

namespace {

// Our end of the pipe whose end tells the keeper that we have ended.
int aliveWrite = -1;

// The name the keeper shows in ps and top: not another "telvo".
const char keeperName[] = "telvo-log";

void closeRange(int first, int last)
{
    if (first <= last)
        close_range((unsigned) first, (unsigned) last, 0);
}

void toNothing(int fd)
{
    int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing >= 0) {
        dup2(nothing, fd);
        close(nothing);
    }
}

// Every descriptor but the two pipes and standard error goes: the keeper may
// outlive us for long, and must hold nothing else of ours open (our standard
// output, the log pipe's write ends, on which it would wait for itself).
void keepOnly(int first, int second)
{
    int low = first < second ? first : second;
    int high = first < second ? second : first;
    closeRange(3, low - 1);
    closeRange(low + 1, high - 1);
    closeRange(high + 1, ~0U >> 1);
    toNothing(0);
    toNothing(1);
}

// Waits until fd reports its end (or fails); reads and drops nothing else.
void waitForEnd(int fd)
{
    char byte;
    for (;;) {
        struct pollfd polled = {fd, POLLIN, 0};
        if (poll(&polled, 1, -1) < 0 && errno != EINTR)
            return;
        ssize_t n = read(fd, &byte, 1);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            return;
    }
}

// Copies logRead to descriptor 2 until no writer is left. A failed write
// drops the text and goes on: the writers must never block on a full pipe.
void copyUntilNoWriter(int logRead)
{
    char buffer[65536];
    for (;;) {
        struct pollfd polled = {logRead, POLLIN, 0};
        if (poll(&polled, 1, -1) < 0 && errno != EINTR)
            return;
        ssize_t n = read(logRead, buffer, sizeof buffer);
        if (n == 0)
            return;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t written = write(2, buffer + done, (size_t) (n - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            done += written;
        }
    }
}

// The keeper itself: only system calls, and _exit, never exit: the global
// objects are ours, not its.
[[noreturn]] void keepLog(int aliveRead, int logRead, int terminal)
{
    // A session of its own: the terminal's signals and a kill of our
    // process group are meant for us and the commands, not for it.
    setsid();
    prctl(PR_SET_NAME, keeperName, 0, 0, 0);
    // A standard error that has gone away drops the text: EPIPE, not death.
    signal(SIGPIPE, SIG_IGN);
    // Descriptor 2 is a writer of the log pipe: kept, the keeper would wait
    // for itself.
    if (dup2(terminal, 2) < 0)
        toNothing(2);
    keepOnly(aliveRead, logRead);
    waitForEnd(aliveRead);
    close(aliveRead);
    copyUntilNoWriter(logRead);
    _exit(0);
}

} // namespace

int startLogKeeper(int logRead, int terminal)
{
    int alive[2];
    if (pipe2(alive, O_CLOEXEC) != 0) {
        logCallFailure("pipe", errno);
        return -1;
    }
    pid_t middle = fork();
    if (middle == 0) {
        // The keeper's parent ends at once: the keeper is nobody's child of
        // ours, so no wait of ours (the runner's, the shell's) can collect it.
        close(alive[1]);
        pid_t keeper = fork();
        if (keeper == 0)
            keepLog(alive[0], logRead, terminal);
        // Its status says why the keeper could not be made.
        _exit(keeper < 0 ? errno : 0);
    }
    int error = errno;
    close(alive[0]);
    if (middle > 0) {
        int status = 0;
        while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
        }
        error = WIFEXITED(status) ? WEXITSTATUS(status) : EINTR;
    }
    if (error != 0) {
        close(alive[1]);
        logCallFailure("fork", error);
        return -1;
    }
    aliveWrite = alive[1];
    return 0;
}

void releaseLogKeeper()
{
    if (aliveWrite >= 0)
        close(aliveWrite);
    aliveWrite = -1;
}
