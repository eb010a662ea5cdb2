#include "shell/LogKeeper.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/StopSignals.h"
#include "util/Log.h"

namespace {

// Our end of the pipe whose end tells the keeper that we have ended.
int aliveWrite = -1;

// The name the keeper shows in ps and top: not another "telvo".
const char keeperName[] = "telvo-log";

void toNothing(int fd)
{
    int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing >= 0) {
        dup2(nothing, fd);
        close(nothing);
    }
}

void closeUnlessKept(int fd, int first, int second, int listing)
{
    if (fd > 2 && fd != first && fd != second && fd != listing)
        close(fd);
}

// Every descriptor but the two pipes and standard error goes: the keeper may
// outlive us for long, and must hold nothing else of ours open (our standard
// output, the log pipe's write ends, on which it would wait for itself).
void keepOnly(int first, int second)
{
    int low = first < second ? first : second;
    int high = first < second ? second : first;
    // Refused by kernels before 5.9 and by some seccomp filters.
    if ((low > 3 && close_range(3, (unsigned) low - 1, 0) != 0) ||
        (high > low + 1 && close_range((unsigned) low + 1, (unsigned) high - 1, 0) != 0) ||
        close_range((unsigned) high + 1, ~0U, 0) != 0)
        closeAllButOneByOne(first, second);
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
    // A kill by our name (kill $(pidof telvo), pkill telvo) finds the keeper
    // too: it runs our program with our arguments. What ends us must not end
    // it, or the background programs die at their next message.
    ignoreStopSignals();
    prctl(PR_SET_NAME, keeperName, 0, 0, 0);
    // It may live long after us: it holds no directory of the user's busy.
    int ignored = chdir("/");
    (void) ignored;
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

void closeAllButOneByOne(int first, int second)
{
    int listing = open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        // No /proc: every number below the limit; without one, below the
        // kernel's own default ceiling (fs.nr_open).
        struct rlimit limit;
        rlim_t end = 1 << 20;
        if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < end)
            end = limit.rlim_cur;
        int last = (int) end - 1;
        for (int fd = 3; fd <= last; fd++)
            closeUnlessKept(fd, first, second, -1);
        return;
    }
    // Entries are listed by number, so closing those already read skips none.
    alignas(struct dirent64) char entries[4096];
    for (;;) {
        ssize_t got = getdents64(listing, entries, sizeof entries);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const struct dirent64 *entry = (const struct dirent64 *) (entries + at);
            at += entry->d_reclen;
            const char *name = entry->d_name;
            if (*name < '0' || *name > '9')
                continue;
            int fd = 0;
            for (; *name >= '0' && *name <= '9' && fd < INT_MAX / 10; name++)
                fd = fd * 10 + (*name - '0');
            closeUnlessKept(fd, first, second, listing);
        }
    }
    close(listing);
}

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
