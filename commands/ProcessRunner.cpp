#include "commands/ProcessRunner.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commands/CommandContext.h"
#include "dialogs/CDWorking.h"
#include "shell/EventLoop.h"
#include "shell/globals.h"

namespace {

const char workingMessage[] = "Processing Command !";
const char execFailedText[] = "execvp() failed, errno = ";

enum { syncArgvSize = 1024 };

// What SYNC moves from its pipe after the command has ended: a command that
// left a writer behind cannot keep us here, yet everything the pipe held is shown.
const size_t finalDrainLimit = 16u << 20;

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

void writeWord(int fd, int32_t word)
{
    ssize_t written;
    do {
        written = write(fd, &word, sizeof word);
    } while (written < 0 && errno == EINTR);
}

// A word counts only when one read delivers all four bytes.
int readWord(int fd, int32_t *word)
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
        writeWord(statusFd, -1);
        writeWord(statusFd, -1);
        _exit(0);
    }
    writeWord(statusFd, (int32_t) command);
    int status = 0;
    pid_t ended;
    do {
        ended = waitpid(command, &status, 0);
    } while (ended < 0 && errno == EINTR);
    writeWord(statusFd, -1);
    writeWord(statusFd, ended == command ? (status >> 8) & 0xff : -1);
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
    // Never 0 or -1: kill would signal our whole group, or everything.
    if (commandPid > 0)
        kill(commandPid, SIGHUP);
    if (intermediatePid > 0) {
        kill(intermediatePid, SIGTERM);
        waitForChild(intermediatePid);
    }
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
    pid_t intermediate = fork();
    if (intermediate < 0) {
        delete working;
        close(statusPipe[0]);
        close(statusPipe[1]);
        return -1;
    }
    if (intermediate == 0) {
        close(statusPipe[0]);
        superviseCommand(statusPipe[1], argv);
    }
    close(statusPipe[1]);

    int reason = working->waitForCommand(statusPipe[0]);
    int commandPid = working->pid;
    delete working;

    int result = -1;
    if (reason == 1) {
        abortCommand(commandPid, intermediate);
        result = 0;
    } else {
        waitForChild(intermediate);
        int32_t exitCode;
        if (readWord(statusPipe[0], &exitCode))
            result = exitCode;
    }
    close(statusPipe[0]);
    return result;
}

int expandFirstWord(CommandContext *context, char **argv, int argvSize)
{
    if (commandExpander.expand(context, 0) == 0)
        return -1;
    return splitCommandLine(commandExpander.text, argv, argvSize) == 0 ? 0 : 1;
}

int cmdSync(CommandContext *context)
{
    char **argv = new char *[syncArgvSize];
    int result = -1;
    int outputPipe[2];
    int savedStdout = -1;

    if (pipe2(outputPipe, O_CLOEXEC) == -1) {
        logPrintf("Can't create pipe!\n");
    } else if ((savedStdout = fcntl(1, F_DUPFD_CLOEXEC, 0)) == -1) {
        logPrintf("Can't duplicate stdin!\n");
        viewFd = -1;
        close(outputPipe[0]);
        close(outputPipe[1]);
    } else {
        fcntl(outputPipe[0], F_SETFL, fcntl(outputPipe[0], F_GETFL) | O_NONBLOCK);
        // Fewer stalls of a command that writes a lot between two passes of the loop.
        fcntl(outputPipe[1], F_SETPIPE_SZ, 1 << 20);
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
    closeDisplayOnExec();
    int ignored = system(commandExpander.text);
    (void) ignored;
    return 0;
}
