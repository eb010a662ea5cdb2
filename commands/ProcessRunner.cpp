#include "commands/ProcessRunner.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <vector>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commands/CommandContext.h"
#include "commands/CommandLineQuoting.h"
#include "commands/ProcessTree.h"
#include "commands/StatusPipe.h"
#include "dialogs/CDWorking.h"
#include "shell/LogKeeper.h"
#include "shell/PipeDrain.h"
#include "shell/StopSignals.h"
#include "shell/globals.h"
#include "util/Log.h"
#include "util/PipeSize.h"

namespace {

// The blank before "!" is the working dialog's text as users know it: kept.
const char workingMessage[] = "Processing Command !";
const char execFailedText[] = "execvp() failed, errno = ";

enum { syncArgvSize = 1024 };

// What SYNC moves from its pipe after the command has ended: a command that
// left a writer behind cannot keep us here, yet everything the pipe held is shown.
const size_t finalDrainLimit = 16u << 20;

// How long Abort lets the intermediate process end on its SIGTERM before it
// is killed: the interface waits for it meanwhile.
const int abortGraceMs = 500;

// The run that the working dialog waits for now, for stopRunningCommand:
// whatever ends the program meanwhile stops it first (a window-manager close
// of the main window, and a stop signal through the function that main hands
// to installStopSignals).
pid_t runningIntermediate = 0;
CDWorking *runningDialog = nullptr;

// Only write and _exit from here on: this runs in a child process.
void reportExecFailure(int error)
{
    char line[sizeof execFailedText + 16];
    size_t length = 0;
    for (const char *p = execFailedText; *p != '\0'; p++)
        line[length++] = *p;
    char digits[12];
    int count = 0;
    unsigned value = error < 0 ? (unsigned) -error : (unsigned) error;
    do {
        digits[count++] = (char) ('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (error < 0)
        line[length++] = '-';
    while (count > 0)
        line[length++] = digits[--count];
    line[length++] = '\n';
    ssize_t ignored = write(2, line, length);
    (void) ignored;
}

void writeWord(int fd, StatusWord word)
{
    ssize_t written;
    do {
        written = write(fd, &word, sizeof word);
    } while (written < 0 && errno == EINTR);
}

// A word counts only when one read delivers all four bytes.
int readWord(int fd, StatusWord *word)
{
    ssize_t got;
    do {
        got = read(fd, word, sizeof *word);
    } while (got < 0 && errno == EINTR);
    return got == (ssize_t) sizeof *word;
}

void waitForChild(pid_t child)
{
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

long long nowMs()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long) now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// 1 once the child has ended and been collected, 0 when it still runs after
// timeoutMs.
int waitForChildUntil(pid_t child, int timeoutMs)
{
    long long deadline = nowMs() + timeoutMs;
    for (;;) {
        pid_t ended = waitpid(child, nullptr, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            return 1;
        if (nowMs() >= deadline)
            return 0;
        usleep(2000);
    }
}

// Every signal at its default and none blocked, whatever the program was
// started with (nohup ignores SIGHUP, SIGTERM may be ignored too): what we
// start must end on the signals that Abort sends, and hands nothing odd on
// to the programs it starts itself. The intermediate process runs this first,
// before anything of ours could reach a handler of ours.
void startWithDefaultSignals()
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; signal++)
        if (signal != SIGKILL && signal != SIGSTOP)
            sigaction(signal, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// A disposition as a program we start may have it: a handler of ours means
// nothing in another program, so what we catch is at its default there, and
// what we ignore stays ignored, as exec itself would leave it.
void passOnDisposition(int signal, const struct sigaction *ours)
{
    struct sigaction passed = {};
    passed.sa_handler = ours->sa_handler == SIG_IGN ? SIG_IGN : SIG_DFL;
    sigaction(signal, &passed, nullptr);
}

// What system() gives its shell: every disposition as we have it, except
// that a signal we catch is at its default; SIGINT and SIGQUIT as they were
// before runShellCommand ignored them (given in beforeWait); and mask, our
// mask before the wait. The process id, or -1 when no process could be made.
pid_t startShell(char *const *argv, const struct sigaction beforeWait[2], const sigset_t *mask)
{
    // No signal may reach a handler of ours while the child shares our memory:
    // everything stays blocked until the child has put each handler to its default.
    sigset_t all, previous;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous);
    pid_t shell = vfork();
    if (shell == 0) {
        // Only system calls from here on: this runs in a vfork child.
        for (int signal = 1; signal < NSIG; signal++) {
            struct sigaction now;
            if (signal == SIGINT)
                passOnDisposition(signal, &beforeWait[0]);
            else if (signal == SIGQUIT)
                passOnDisposition(signal, &beforeWait[1]);
            else if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_IGN &&
                     now.sa_handler != SIG_DFL)
                passOnDisposition(signal, &now);
        }
        sigprocmask(SIG_SETMASK, mask, nullptr);
        execve("/bin/sh", argv, environ);
        _exit(127);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return shell;
}

// Waits for the shell as system() does, but moves whatever arrives on the log
// pipe into the log pane meanwhile: we are the pipe's only reader, so a shell
// that writes more than the pipe holds would otherwise wait for us forever.
// No toolkit event is dispatched meanwhile: the program is blocked while the
// shell runs, as under system(), so no button can start another command.
int waitMovingLog(pid_t shell)
{
    // Readable once the shell has ended; without it, a short sleep notices.
    int shellFd = (int) syscall(SYS_pidfd_open, shell, 0);
    int status = -1;
    for (;;) {
        pid_t ended = waitpid(shell, &status, WNOHANG);
        if (ended == shell)
            break;
        if (ended < 0 && errno != EINTR) {
            status = -1;
            break;
        }
        struct pollfd fds[3] = {{logFd, POLLIN, 0}, {shellFd, POLLIN, 0}, {stopSignalFd(), POLLIN, 0}};
        poll(fds, 3, shellFd >= 0 ? -1 : 10);
        drainLogPipe(drainPassLimit);
        endOnStopSignal();
    }
    if (shellFd >= 0)
        close(shellFd);
    return status;
}

// The intermediate process: starts the command, waits for it and reports on
// the status pipe. It never returns.
[[noreturn]] void superviseCommand(int statusFd, char **argv)
{
    // vfork: the command process shares our memory until it starts its
    // program, so no page table of a large parent is copied only to be thrown
    // away by the exec. After a failed exec it only writes and calls _exit.
    pid_t command = vfork();
    if (command == 0) {
        execvp(argv[0], argv);
        reportExecFailure(errno);
        _exit(0);
    }
    if (command < 0) {
        writeWord(statusFd, statusEndMarker);
        writeWord(statusFd, statusNoExitCode);
        _exit(0);
    }
    writeWord(statusFd, (StatusWord) command);
    int status = 0;
    pid_t ended;
    do {
        ended = waitpid(command, &status, 0);
    } while (ended < 0 && errno == EINTR);
    writeWord(statusFd, statusEndMarker);
    writeWord(statusFd, ended == command ? (StatusWord) ((status >> 8) & 0xff) : statusNoExitCode);
    _exit(0);
}

} // namespace

void closeDisplayOnExec()
{
    if (display != nullptr)
        fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
}

void abortCommand(int commandPid, int intermediatePid)
{
    // Never 0 or -1: kill would signal our whole group, or everything. What
    // the command started itself (the compressor of a tar, the program of
    // "sh -c") is hung up with it, so nothing of it runs on.
    if (commandPid > 0) {
        std::vector<pid_t> started = descendantsOf(commandPid);
        kill(commandPid, SIGHUP);
        for (pid_t pid : started)
            kill(pid, SIGHUP);
    }
    if (intermediatePid > 0) {
        kill(intermediatePid, SIGTERM);
        if (!waitForChildUntil(intermediatePid, abortGraceMs)) {
            kill(intermediatePid, SIGKILL);
            waitForChild(intermediatePid);
        }
    }
}

void stopRunningCommand()
{
    if (runningIntermediate <= 0)
        return;
    abortCommand(runningDialog != nullptr ? runningDialog->pid : 0, runningIntermediate);
    runningIntermediate = 0;
    runningDialog = nullptr;
}

int runShellCommand(const char *line)
{
    closeDisplayOnExec();
    // As system(): while the shell runs, the end of a child is ours to
    // collect, and a Ctrl-C or Ctrl-\ from the terminal is meant for it alone.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction beforeWait[2];
    sigaction(SIGINT, &ignore, &beforeWait[0]);
    sigaction(SIGQUIT, &ignore, &beforeWait[1]);
    sigset_t childEnd, previousMask;
    sigemptyset(&childEnd);
    sigaddset(&childEnd, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childEnd, &previousMask);

    char *argv[] = {(char *) "sh", (char *) "-c", (char *) line, nullptr};
    pid_t shell = startShell(argv, beforeWait, &previousMask);
    // A shell that cannot be started counts as one that ended with 127.
    int status = shell < 0 ? 127 << 8 : waitMovingLog(shell);

    sigaction(SIGINT, &beforeWait[0], nullptr);
    sigaction(SIGQUIT, &beforeWait[1], nullptr);
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    return status;
}

int runSynchronous(const char *title, char **argv)
{
    int statusPipe[2];
    if (pipe2(statusPipe, O_CLOEXEC) == -1)
        return -1;
    fcntl(statusPipe[0], F_SETFL, fcntl(statusPipe[0], F_GETFL) | O_NONBLOCK);
    closeDisplayOnExec();

    // The dialog is built before the fork: while the intermediate process
    // lives, every page we write first costs a copy, and building widgets
    // writes many.
    CDWorking *working = new CDWorking(title != nullptr ? title : "", workingMessage);
    // A handler of ours must not run in the child, whatever it would do there:
    // every signal waits until the child has put them all to their defaults.
    sigset_t all, previousMask;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previousMask);
    // Until the run's processes are gone, a stop signal must not end us at
    // once: it would leave them running. Deferred while every signal is
    // blocked, so that none falls between the fork and the deferral.
    deferStopSignals();
    pid_t intermediate = fork();
    if (intermediate == 0) {
        startWithDefaultSignals();
        // The X connection stays ours alone: a copy here would keep our
        // windows on the screen after we have ended.
        if (display != nullptr)
            close(ConnectionNumber(display));
        // Should we end before the command, the log keeper must not wait for it.
        releaseLogKeeper();
        close(statusPipe[0]);
        superviseCommand(statusPipe[1], argv);
    }
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    if (intermediate < 0) {
        delete working;
        close(statusPipe[0]);
        close(statusPipe[1]);
        resumeStopSignals();
        return -1;
    }
    close(statusPipe[1]);

    runningIntermediate = intermediate;
    runningDialog = working;
    int reason = working->waitForCommand(statusPipe[0]);
    runningIntermediate = 0;
    runningDialog = nullptr;
    int commandPid = working->pid;
    delete working;

    int result = -1;
    if (reason == dialogAborted) {
        abortCommand(commandPid, intermediate);
        result = 0;
    } else {
        waitForChild(intermediate);
        StatusWord exitCode;
        if (readWord(statusPipe[0], &exitCode) && exitCode != statusNoExitCode)
            result = exitCode;
    }
    close(statusPipe[0]);
    // The intermediate process has been waited for: a signal that came
    // meanwhile ends us now, with nothing of the run left behind.
    resumeStopSignals();
    return result;
}

int cmdSync(CommandContext *context)
{
    char **argv = new char *[syncArgvSize]();
    int result = -1;
    int outputPipe[2];
    int savedStdout = -1;

    if (pipe2(outputPipe, O_CLOEXEC) == -1) {
        logPrintf("Can't create pipe!\n");
    } else if ((savedStdout = fcntl(1, F_DUPFD_CLOEXEC, 0)) == -1) {
        // It is standard output that is saved; the message keeps its old words.
        logPrintf("Can't duplicate stdin!\n");
        viewFd = -1;
        close(outputPipe[0]);
        close(outputPipe[1]);
    } else {
        fcntl(outputPipe[0], F_SETFL, fcntl(outputPipe[0], F_GETFL) | O_NONBLOCK);
        // Fewer stalls of a command that writes a lot between two passes of the loop.
        fcntl(outputPipe[1], F_SETPIPE_SZ, pipeSize);
        // Whatever stdio still holds belongs to the old standard output.
        fflush(stdout);
        dup2(outputPipe[1], 1);
        viewFd = outputPipe[0];
        outputView.open(True);

        if (commandExpander.expand(context, 0) == 0) {
            // A cancel is the user's choice; a line that did not fit is a failure.
            result = commandExpander.overflowed ? -1 : 0;
        } else {
            int words = splitCommandLine(commandExpander.text, argv, syncArgvSize);
            if (words == 0) {
                result = 0;
            } else if (words > syncArgvSize - 1) {
                // Running it without its last words could act on the wrong target.
                logPrintf("Command <%s> not run: it holds %d words, at most %d are allowed!\n",
                          context->title != nullptr ? context->title : "", words, syncArgvSize - 1);
                result = -1;
            } else {
                result = runSynchronous(context->title, argv);
            }
        }

        // The command has ended: what it wrote last is still in the pipe.
        drainViewPipe(finalDrainLimit);
        outputView.reportLeftOut(context->title != nullptr && context->title[0] != '\0' ? context->title : argv[0]);
        dup2(savedStdout, 1);
        close(savedStdout);
        viewFd = -1;
        close(outputPipe[0]);
        close(outputPipe[1]);
    }
    delete[] argv;
    return result;
}

int cmdAsync(CommandContext *context)
{
    if (commandExpander.expand(context, 1) == 0)
        return commandExpander.overflowed ? -1 : 0;
    runShellCommand(commandExpander.text);
    return 0;
}
