#include <gtest/gtest.h>

#include <Xm/MessageB.h>

#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <fstream>
#include <poll.h>
#include <pthread.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "commands/CommandEntry.h"
#include "commands/CommandExpander.h"
#include "commands/FileViewers.h"
#include "commands/ProgramCommands.h"
#include "commands/ProcessRunner.h"
#include "dialogs/CDWorking.h"
#include "shell/PipeDrain.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/DialogTestSupport.h"
#include "support/EnvironmentGuard.h"
#include "support/GuiTestSupport.h"
#include "support/TempDir.h"

namespace {

class ProcessRunnerGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startMainWindowForTests();
        logContents();
        logBefore = logContents().size();
        savedStdout = fcntl(1, F_DUPFD_CLOEXEC, 3);
        ASSERT_GE(savedStdout, 0);
    }

    void TearDown() override
    {
        // Standard output is ours again after every command. Checked first and
        // put right before any report: the report itself goes there.
        struct stat now;
        struct stat before;
        bool same = fstat(1, &now) == 0 && fstat(savedStdout, &before) == 0 && now.st_dev == before.st_dev &&
                    now.st_ino == before.st_ino;
        if (!same)
            dup2(savedStdout, 1);
        close(savedStdout);
        EXPECT_TRUE(same) << "descriptor 1 is not the standard output it was before the command";
        // Every child of a run has been waited for: none is left, not even a zombie.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
        EXPECT_EQ(viewFd, -1);
    }

    std::string newLog() { return logContents().substr(logBefore); }

    TempDir dir;
    size_t logBefore = 0;
    int savedStdout = -1;
};

bool exists(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The working dialog's own object, while one shows: the dialog hands itself
// to its button's callback.
CDWorking *workingDialog()
{
    Widget dialog = findWidget("*CDWorking");
    if (dialog == nullptr)
        return nullptr;
    XtCallbackList callbacks = nullptr;
    XtVaGetValues(dialog, XmNokCallback, &callbacks, nullptr);
    for (; callbacks != nullptr && callbacks->callback != nullptr; callbacks++)
        if (callbacks->callback == CDialog::okCallback)
            return static_cast<CDWorking *>(static_cast<CDialog *>(callbacks->closure));
    return nullptr;
}

std::string dialogTitle(Widget dialog)
{
    char *title = nullptr;
    XtVaGetValues(XtParent(dialog), XmNtitle, &title, nullptr);
    return title != nullptr ? title : "";
}

std::string dialogMessage(Widget dialog)
{
    XmString message = nullptr;
    XtVaGetValues(dialog, XmNmessageString, &message, nullptr);
    std::string text = plainText(message);
    XmStringFree(message);
    return text;
}

// Runs action from a toolkit timer as soon as ready() holds, inside whatever
// loop runs then; after the deadline it runs it all the same.
void runWhenReady(std::function<bool()> ready, std::function<void()> action,
                  std::chrono::steady_clock::time_point deadline, int delayMs)
{
    runLater(delayMs, [ready, action, deadline] {
        if (!ready() && std::chrono::steady_clock::now() < deadline)
            runWhenReady(ready, action, deadline, 5);
        else
            action();
    });
}

void runWhen(std::function<bool()> ready, std::function<void()> action)
{
    runWhenReady(ready, action, std::chrono::steady_clock::now() + std::chrono::seconds(20), 0);
}

// Processes started with fork by this test process so far.
int forksSoFar = 0;
void countFork()
{
    forksSoFar++;
}

// Names of the widgets created while it is installed.
class CreatedWidgets {
public:
    CreatedWidgets() { XtAddCallback(XtHooksOfDisplay(display), XtNcreateHook, record, this); }
    ~CreatedWidgets() { XtRemoveCallback(XtHooksOfDisplay(display), XtNcreateHook, record, this); }
    std::vector<std::string> names;

private:
    static void record(Widget, XtPointer clientData, XtPointer callData)
    {
        XtCreateHookData data = static_cast<XtCreateHookData>(callData);
        static_cast<CreatedWidgets *>(clientData)->names.push_back(XtName(data->widget));
    }
};

// The read end of the status pipe of the command that runs now: the one pipe
// read end of this process that is neither standard input, the log pipe nor
// the output pipe. -1 when there is none or more than one.
int statusPipeReadEnd()
{
    auto inode = [](int fd) {
        struct stat status;
        return fd >= 0 && fstat(fd, &status) == 0 ? status.st_ino : (ino_t) 0;
    };
    ino_t logPipe = inode(logFd);
    ino_t viewPipe = inode(viewFd);
    int found = -1;
    int count = 0;
    DIR *fds = opendir("/proc/self/fd");
    if (fds == nullptr)
        return -1;
    while (struct dirent *entry = readdir(fds)) {
        int fd = atoi(entry->d_name);
        if (entry->d_name[0] == '.' || fd <= 2 || fd == dirfd(fds))
            continue;
        struct stat status;
        int flags = fcntl(fd, F_GETFL);
        if (fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode) || flags == -1 || (flags & O_ACCMODE) != O_RDONLY)
            continue;
        if (status.st_ino == logPipe || status.st_ino == viewPipe)
            continue;
        found = fd;
        count++;
    }
    closedir(fds);
    return count == 1 ? found : -1;
}

TEST_F(ProcessRunnerGuiTest, ExitStatusIsTheResult)
{
    struct Case {
        const char *line;
        int result;
    };
    for (Case c : {Case{"sh -c \"exit 0\"", 0}, Case{"sh -c \"exit 3\"", 3}, Case{"sh -c \"exit 255\"", 255},
                   Case{"sh -c \"kill -TERM \\$\\$\"", 0}, Case{"true extra words", 0}})
        EXPECT_EQ(invokeCommand(cmdSync, c.line), c.result) << c.line;
}

TEST_F(ProcessRunnerGuiTest, ANonZeroStatusShowsTheErrorDialog)
{
    std::string message;
    int seen = 0;
    readAndConfirmLater("CDError", &message, &seen);
    CommandEntry entry("Fails", cmdSync, 0, "sh -c \"exit 3\"", nullptr);
    entry.execute(nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(message, "Command <Fails> failed!\nError = 3");
}

TEST_F(ProcessRunnerGuiTest, AMissingProgramIsLoggedAndCountsAsSuccess)
{
    // A search path of one empty directory: a directory on the caller's path
    // that this user may not search would make the error EACCES.
    TempDir dir;
    EnvironmentGuard path("PATH", dir.path());
    EXPECT_EQ(invokeCommand(cmdSync, "telvo-no-such-program-here x"), 0);
    EXPECT_TRUE(runEventsUntil([&] { return newLog().find("execvp() failed, errno = 2\n") != std::string::npos; }))
        << newLog();
}

TEST_F(ProcessRunnerGuiTest, OutputAndErrorsGoToViewAndLog)
{
    outputView.open(True);
    outputView.append((char *) "left over");
    EXPECT_EQ(invokeCommand(cmdSync, "sh -c \"echo out; echo err >&2; printf tail\""), 0);
    EXPECT_EQ(viewText(), "out\ntail");
    EXPECT_TRUE(viewShowing());
    EXPECT_TRUE(runEventsUntil([&] { return newLog().find("err\n") != std::string::npos; })) << newLog();
}

TEST_F(ProcessRunnerGuiTest, ANulInTheOutputOrTheErrorsHidesNothing)
{
    EXPECT_EQ(invokeCommand(cmdSync, "sh -c \"printf 'before\\000after\\n'; printf 'log\\000line\\n' >&2\""), 0);
    EXPECT_EQ(viewText(), "before?after\n");
    EXPECT_TRUE(runEventsUntil([&] { return newLog().find("log?line\n") != std::string::npos; })) << newLog();
}

// Ten times the pipe's capacity. Under the sanitizers the text widget's
// appends are so slow that two megabytes (still twice the pipe) must do.
#if defined(__SANITIZE_ADDRESS__)
const size_t bigOutput = 2u << 20;
#else
const size_t bigOutput = 10u << 20;
#endif

TEST_F(ProcessRunnerGuiTest, TenMegabytesArriveCompleteAndInOrder)
{
    std::string content;
    content.reserve(bigOutput);
    for (int line = 0; content.size() < bigOutput; line++)
        content += "line " + std::to_string(line) + " of the big output\n";
    // One NUL hides nothing: it shows as the mark.
    size_t nul = content.find('\n', bigOutput / 2) + 1;
    content[nul] = '\0';
    dir.writeFile("big.txt", content);
    EXPECT_EQ(invokeCommand(cmdSync, ("cat \"" + dir.file("big.txt") + "\"").c_str()), 0);
    content[nul] = '?';
    std::string shown = viewText();
    ASSERT_EQ(shown.size(), content.size());
    EXPECT_TRUE(shown == content);
}

// Every open descriptor by number: its target and whether it closes on exec.
std::map<int, std::string> openDescriptors()
{
    std::map<int, std::string> found;
    DIR *fds = opendir("/proc/self/fd");
    if (fds == nullptr)
        return found;
    while (struct dirent *entry = readdir(fds)) {
        int fd = atoi(entry->d_name);
        if (entry->d_name[0] == '.' || fd == dirfd(fds))
            continue;
        char target[512];
        ssize_t n = readlink(("/proc/self/fd/" + std::string(entry->d_name)).c_str(), target, sizeof target - 1);
        int flags = fcntl(fd, F_GETFD);
        found[fd] = std::string(target, n > 0 ? (size_t) n : 0) + ((flags & FD_CLOEXEC) ? " cloexec" : "");
    }
    closedir(fds);
    return found;
}

// The descriptors this test process was given by whoever started it and that
// it passes on itself (not ours to close), by number and target.
std::map<int, std::string> inheritedDescriptors()
{
    const std::string closing = " cloexec";
    std::map<int, std::string> found;
    for (const auto &[fd, target] : openDescriptors()) {
        bool closesOnExec = target.size() >= closing.size() &&
                            target.compare(target.size() - closing.size(), closing.size(), closing) == 0;
        if (fd > 2 && fd != ConnectionNumber(display) && !closesOnExec && !target.empty())
            found[fd] = target;
    }
    return found;
}

TEST_F(ProcessRunnerGuiTest, TheCommandKeepsOnlyItsPipesAndStandardInput)
{
    struct stat logPipe;
    ASSERT_EQ(fstat(logFd, &logPipe), 0);
    std::map<int, std::string> inherited = inheritedDescriptors();
    EXPECT_EQ(invokeCommand(cmdSync, "ls -l /proc/self/fd/"), 0);
    std::istringstream lines(viewText());
    std::string line;
    int descriptors = 0;
    while (std::getline(lines, line)) {
        size_t arrow = line.find(" -> ");
        if (arrow == std::string::npos)
            continue;
        std::string target = line.substr(arrow + 4);
        size_t nameEnd = line.rfind(' ', arrow - 1);
        int fd = std::stoi(line.substr(nameEnd + 1, arrow - nameEnd - 1));
        descriptors++;
        if (fd == 1) {
            EXPECT_EQ(target.rfind("pipe:[", 0), 0u) << line;
        } else if (fd == 2) {
            EXPECT_EQ(target, "pipe:[" + std::to_string(logPipe.st_ino) + "]") << line;
        } else if (fd > 2 && inherited.count(fd) == 0) {
            // Only ls's own directory: no X connection, no other pipe of ours.
            EXPECT_EQ(target.rfind("/proc/", 0), 0u) << line;
        } else if (fd > 2) {
            EXPECT_EQ(target, inherited[fd]) << line;
        }
    }
    EXPECT_GE(descriptors, 3);
}

TEST_F(ProcessRunnerGuiTest, AbortHangsUpTheCommand)
{
    std::string mark = dir.file("hup");
    std::string started = dir.file("started");
    std::string line = "sh -c \"trap 'echo hup > " + mark + "; kill \\$!; exit 0' HUP; touch " + started +
                       "; sleep 60 & wait\"";
    std::string title;
    std::string message;
    // Abort once the command has set its trap and the dialog knows its process id.
    runWhen([&] { return exists(started) && workingDialog() != nullptr && workingDialog()->pid != 0; },
            [&] {
                Widget dialog = findWidget("*CDWorking");
                if (dialog == nullptr)
                    return;
                title = dialogTitle(dialog);
                message = dialogMessage(dialog);
                pressButton(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
            });
    EXPECT_EQ(invokeCommand(cmdSync, line.c_str()), 0);
    EXPECT_EQ(title, "Runner");
    EXPECT_EQ(message, "Processing Command !");
    EXPECT_TRUE(runEventsUntil([&] { return readFile(mark) == "hup\n"; }, 20000));
}

// As if the intermediate process died between the end marker and the exit
// code: the words before reach the dialog, the exit code never comes.
TEST_F(ProcessRunnerGuiTest, AnExitCodeThatNeverArrivesIsAFailure)
{
    std::string go = dir.file("go");
    std::string line = "sh -c \"i=0; while [ ! -e " + go + " ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i+1)); done\"";
    std::string problem = "the dialog never showed";
    runWhen([] { return findWidget("*CDWorking") != nullptr; }, [&] {
        // The dialog's loop waits while this runs, so nothing but us reads the pipe.
        int status = statusPipeReadEnd();
        if (status < 0) {
            problem = "no single status pipe";
            return;
        }
        FILE *made = fopen(go.c_str(), "w");
        if (made != nullptr)
            fclose(made);
        std::vector<int32_t> words;
        unsigned char partial[4];
        size_t filled = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((words.size() < 2 || words[words.size() - 2] != -1) && std::chrono::steady_clock::now() < deadline) {
            struct pollfd ready = {status, POLLIN, 0};
            if (poll(&ready, 1, 10) <= 0)
                continue;
            ssize_t n = read(status, partial + filled, sizeof partial - filled);
            if (n <= 0)
                continue;
            filled += (size_t) n;
            if (filled == sizeof partial) {
                int32_t word;
                memcpy(&word, partial, sizeof word);
                words.push_back(word);
                filled = 0;
            }
        }
        if (words.size() < 2 || words[words.size() - 2] != -1) {
            problem = "the command did not end";
            return;
        }
        // Everything but the exit code goes back, through a writer of our own.
        int writer = open(("/proc/self/fd/" + std::to_string(status)).c_str(), O_WRONLY);
        if (writer < 0) {
            problem = "cannot write to the status pipe";
            return;
        }
        ssize_t length = (ssize_t) ((words.size() - 1) * sizeof(int32_t));
        problem = write(writer, words.data(), (size_t) length) == length ? "" : "cannot put the words back";
        close(writer);
    });
    EXPECT_EQ(invokeCommand(cmdSync, line.c_str()), -1);
    EXPECT_EQ(problem, "");
}

// The only child of this process while a command runs: the intermediate one.
pid_t onlyChild()
{
    pid_t found = 0;
    int count = 0;
    DIR *processes = opendir("/proc");
    if (processes == nullptr)
        return 0;
    while (struct dirent *entry = readdir(processes)) {
        pid_t pid = atoi(entry->d_name);
        if (pid <= 0)
            continue;
        std::string stat = readFile("/proc/" + std::string(entry->d_name) + "/stat");
        size_t end = stat.rfind(')');
        int parent = 0;
        if (end == std::string::npos || sscanf(stat.c_str() + end + 1, " %*c %d", &parent) != 1)
            continue;
        if (parent == getpid()) {
            found = pid;
            count++;
        }
    }
    closedir(processes);
    return count == 1 ? found : 0;
}

// The intermediate process dies while the command runs: no end marker will
// come, and the dialog waits for Abort, which still hangs up the command.
TEST_F(ProcessRunnerGuiTest, AnIntermediateThatDiesEarlyLeavesTheDialogToAbort)
{
    std::string hup = dir.file("hup");
    std::string line = "sh -c \"trap 'echo hup > " + hup + "; exit 0' HUP; i=0; while [ $i -lt 2000 ]; do "
                       "sleep 0.01; i=$((i+1)); done\"";
    std::string problem = "the dialog never knew the command";
    auto passesLeft = std::make_shared<int>(50);
    std::function<void()> waitThenAbort = [&, passesLeft] {
        Widget dialog = findWidget("*CDWorking");
        if (dialog == nullptr) {
            problem = "the dialog ended without Abort";
            return;
        }
        if (--*passesLeft > 0) {
            runLater(5, waitThenAbort);
            return;
        }
        problem = "";
        pressButton(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
    };
    runWhen([] { return workingDialog() != nullptr && workingDialog()->pid != 0; }, [&] {
        pid_t intermediate = onlyChild();
        if (intermediate == 0 || workingDialog() == nullptr) {
            problem = "no single intermediate process";
            return;
        }
        kill(intermediate, SIGKILL);
        // Gone, not yet waited for: its end of the status pipe is closed.
        for (int i = 0; i < 2000 && readFile("/proc/" + std::to_string(intermediate) + "/stat").find(") Z") ==
                                        std::string::npos;
             i++)
            usleep(1000);
        runLater(5, waitThenAbort);
    });
    EXPECT_EQ(invokeCommand(cmdSync, line.c_str()), 0);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(runEventsUntil([&] { return readFile(hup) == "hup\n"; }, 20000));
}

// The program as nohup or a session manager may start it: SIGHUP, SIGTERM,
// SIGINT, SIGQUIT and SIGPIPE ignored, SIGUSR1 and SIGUSR2 blocked.
class StartedIgnoringSignals {
public:
    StartedIgnoringSignals()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        for (size_t i = 0; i < count; i++)
            sigaction(ignored[i], &ignore, &saved[i]);
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR1);
        sigaddset(&blocked, SIGUSR2);
        sigprocmask(SIG_BLOCK, &blocked, &savedMask);
    }
    ~StartedIgnoringSignals()
    {
        for (size_t i = 0; i < count; i++)
            sigaction(ignored[i], &saved[i], nullptr);
        sigprocmask(SIG_SETMASK, &savedMask, nullptr);
    }

private:
    static constexpr size_t count = 5;
    const int ignored[count] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGPIPE};
    struct sigaction saved[count];
    sigset_t savedMask;
};

// A handler of the program's own: start-up may install some for the signals
// it was not started ignoring.
void programHandler(int)
{
}

// Every disposition and the mask as they are now, put back at the end.
class SavedSignals {
public:
    SavedSignals()
    {
        for (int signal = 1; signal < NSIG; signal++)
            sigaction(signal, nullptr, &saved[signal]);
        sigprocmask(SIG_SETMASK, nullptr, &savedMask);
    }
    ~SavedSignals()
    {
        for (int signal = 1; signal < NSIG; signal++)
            if (signal != SIGKILL && signal != SIGSTOP)
                sigaction(signal, &saved[signal], nullptr);
        sigprocmask(SIG_SETMASK, &savedMask, nullptr);
    }

private:
    struct sigaction saved[NSIG];
    sigset_t savedMask;
};

// What each kind of process that a command starts is given, as "SigBlk" and
// "SigIgn" of /proc/<pid>/status. A shell shows its own by becoming the
// reader: it clears the mask of the children it starts. What a process
// catches shows in no program it starts, since exec puts it to the default.
struct SignalCase {
    const char *process;
    CommandFunction function;
    std::string line;
    std::string notify;
    bool intoView;
    bool asStarted;
};

std::vector<SignalCase> signalCases(const std::string &file)
{
    const std::string grep = "grep -E '^Sig(Blk|Ign)' /proc/";
    return {
        {"command process", cmdSync, "grep -E ^Sig(Blk|Ign) /proc/self/status", "", true, false},
        {"intermediate process", cmdSync, "sh -c \"" + grep + "\\$PPID/status\"", "", true, false},
        {"notify shell", cmdSync, "true", "exec " + grep + "self/status > " + file, false, true},
        {"ASYNC shell", cmdAsync, "exec " + grep + "self/status > " + file + "; :", "", false, true},
    };
}

// Runs the case's command and returns the two lines its process wrote. ASYNC
// returns while its job runs on: its lines are there once grep, which writes
// them at its end, has ended.
std::string signalsSeenBy(const SignalCase &c, const std::string &file)
{
    remove(file.c_str());
    CommandEntry entry("Signals", c.function, 0, c.line.c_str(), c.notify.c_str());
    EXPECT_EQ(entry.invoke(nullptr), 0) << c.process;
    if (c.function == cmdAsync) {
        EXPECT_TRUE(runEventsUntil([&] {
            std::string seen = readFile(file);
            return std::count(seen.begin(), seen.end(), '\n') == 2;
        })) << c.process;
    }
    return c.intoView ? viewText() : readFile(file);
}

std::string signalLines(const char *blocked, const char *ignored)
{
    return std::string("SigBlk:\t") + blocked + "\nSigIgn:\t" + ignored + "\n";
}

// SYNC's processes begin with every signal at its default and none blocked,
// which Abort needs; the notify and ASYNC shells begin as system() begins its
// shell: with what the program was started with.
TEST_F(ProcessRunnerGuiTest, SyncStartsAtTheDefaultsAndShellsAsTheProgramWasStarted)
{
    SavedSignals saved;
    // As nohup or a session manager may start the program: SIGHUP, SIGTERM,
    // SIGINT, SIGQUIT and SIGPIPE ignored, SIGUSR1 and SIGUSR2 blocked.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGPIPE})
        sigaction(signal, &ignore, nullptr);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGUSR2);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    const std::string file = dir.file("signals");
    for (const SignalCase &c : signalCases(file)) {
        std::string seen = signalsSeenBy(c, file);
        // HUP, INT, QUIT, PIPE and TERM are bits 0, 1, 2, 12 and 14; USR1 and USR2 bits 9 and 11.
        EXPECT_EQ(seen, c.asStarted ? signalLines("0000000000000a00", "0000000000005007")
                                    : signalLines("0000000000000000", "0000000000000000"))
            << c.process;
    }
}

// Whatever handlers the program has installed for itself, none reaches a
// program it starts: a caught signal is at its default there, SIGINT and SIGQUIT
// included, while what the program was started ignoring stays ignored.
TEST_F(ProcessRunnerGuiTest, NoProcessStartsWithAHandlerOfTheProgram)
{
    SavedSignals saved;
    struct sigaction handler = {};
    handler.sa_handler = programHandler;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (int signal : {SIGTERM, SIGINT, SIGUSR1, SIGCHLD})
        sigaction(signal, &handler, nullptr);
    for (int signal : {SIGHUP, SIGQUIT})
        sigaction(signal, &ignore, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const std::string file = dir.file("signals");
    for (const SignalCase &c : signalCases(file)) {
        std::string seen = signalsSeenBy(c, file);
        // HUP and QUIT are bits 0 and 2; the shell itself ignores SIGINT and
        // SIGQUIT (bits 1 and 2) in what it puts in the background.
        const char *ignored = c.function == cmdAsync ? "0000000000000007"
                              : c.asStarted          ? "0000000000000005"
                                                     : "0000000000000000";
        EXPECT_EQ(seen, signalLines("0000000000000000", ignored)) << c.process;
    }
}

// Our standard input, for the life of the object: a pipe that holds text
// and has no writer left, so that a reader gets the text, then end of file.
class StandardInputFrom {
public:
    explicit StandardInputFrom(const std::string &text)
    {
        int input[2];
        EXPECT_EQ(pipe(input), 0);
        EXPECT_EQ(write(input[1], text.data(), text.size()), (ssize_t) text.size());
        close(input[1]);
        saved = fcntl(0, F_DUPFD_CLOEXEC, 3);
        dup2(input[0], 0);
        close(input[0]);
    }
    ~StandardInputFrom()
    {
        dup2(saved, 0);
        close(saved);
    }

private:
    int saved = -1;
};

// A SYNC command reads the standard input the program was started with, as
// the notify shell does: a user who started us from a terminal answers a
// question of "cp -i" there.
TEST_F(ProcessRunnerGuiTest, ASyncCommandReadsOurStandardInput)
{
    StandardInputFrom input("typed text");
    struct stat ours;
    ASSERT_EQ(fstat(0, &ours), 0);
    EXPECT_EQ(invokeCommand(cmdSync, "head -c 3"), 0);
    EXPECT_EQ(viewText(), "typ");
    EXPECT_EQ(invokeCommand(cmdSync, "readlink /proc/self/fd/0"), 0);
    EXPECT_EQ(viewText(), "pipe:[" + std::to_string(ours.st_ino) + "]\n");
    // The notify shell and the command read on where the last reader stopped.
    std::string notify = "head -c 3 > " + dir.file("read");
    CommandEntry entry("Input", cmdSync, 0, "head -c 4", notify.c_str());
    EXPECT_EQ(entry.invoke(nullptr), 0);
    EXPECT_EQ(readFile(dir.file("read")), "ed ");
    EXPECT_EQ(viewText(), "text");
}

std::string processState(pid_t pid)
{
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? "" : stat.substr(end + 2, 1);
}

// Gone, or a zombie that its new parent has not reaped yet.
bool processEnded(pid_t pid)
{
    std::string state = processState(pid);
    return state.empty() || state == "Z";
}

TEST_F(ProcessRunnerGuiTest, AbortEndsTheCommandAtOnceWhateverTheProgramIgnores)
{
    StartedIgnoringSignals inherited;
    std::string pidFile = dir.file("pid");
    std::string childFile = dir.file("child");
    // The command itself, and a command whose shell started the program that
    // runs (as a tar starts its compressor): nothing of either runs on.
    const std::string lines[] = {
        "sh -c \"echo \\$\\$ > " + pidFile + "; exec sleep 30\"",
        "sh -c \"echo \\$\\$ > " + pidFile + "; sleep 30 & echo \\$! > " + childFile + "; wait\"",
    };
    for (const std::string &line : lines) {
        unlink(pidFile.c_str());
        unlink(childFile.c_str());
        bool withChild = line.find(childFile) != std::string::npos;
        std::chrono::steady_clock::time_point pressed;
        runLater(0, [&] {
            runEventsUntil([&] { return readFile(pidFile).size() > 1 && (!withChild || readFile(childFile).size() > 1); },
                           20000);
            runLater(100, [&] {
                pressed = std::chrono::steady_clock::now();
                pressButton(XmMessageBoxGetChild(findWidget("*CDWorking"), XmDIALOG_OK_BUTTON));
            });
        });
        EXPECT_EQ(invokeCommand(cmdSync, line.c_str()), 0) << line;
        double blocked = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
        EXPECT_LT(blocked, 5.0) << "seconds from Abort until the program went on: " << line;
        pid_t command = atoi(readFile(pidFile).c_str());
        ASSERT_GT(command, 0) << line;
        EXPECT_TRUE(runEventsUntil([&] { return processEnded(command); })) << "the command still runs: " << line;
        if (withChild) {
            pid_t child = atoi(readFile(childFile).c_str());
            ASSERT_GT(child, 0);
            EXPECT_TRUE(runEventsUntil([&] { return processEnded(child); })) << "what it started still runs";
        }
    }
}

// Standard error of a notify command, or of the part of an ASYNC line that
// runs before the shell returns, beyond what the log pipe holds: neither side
// waits for the other for good, the log gets every byte, and what follows runs.
TEST_F(ProcessRunnerGuiTest, ShellsFloodingTheLogNeitherHangNorLoseAByte)
{
    const size_t flood = 3000000;
    struct Case {
        const char *what;
        CommandFunction function;
        std::string line;
        std::string notify;
        std::string followedBy;
    } cases[] = {
        {"notify", cmdSync, "echo after-notify", "yes flood | head -c 3000000 >&2", "after-notify\n"},
        {"ASYNC", cmdAsync, "yes flood | head -c 3000000 >&2; echo after-async > " + dir.file("after"), "",
         "after-async\n"},
    };
    std::string expected;
    while (expected.size() < flood)
        expected += "flood\n";
    expected.resize(flood);
    // A hang ends the test binary instead of holding the suite until its time-out.
    signal(SIGALRM, [](int) {
        const char text[] = "the program waits for good on its own log pipe\n";
        ssize_t ignored = write(1, text, sizeof text - 1);
        (void) ignored;
        abort();
    });
    for (const Case &c : cases) {
        logBefore = logContents().size();
        CommandEntry entry("Flood", c.function, 0, c.line.c_str(), c.notify.c_str());
        alarm(60);
        EXPECT_EQ(entry.invoke(nullptr), 0) << c.what;
        alarm(0);
        if (c.function == cmdSync)
            EXPECT_EQ(viewText(), c.followedBy) << c.what;
        else
            // In the background now: the job ends once its log has moved.
            EXPECT_TRUE(runEventsUntil(
                [&] {
                    drainLogPipe((size_t) -1);
                    return readFile(dir.file("after")) == c.followedBy;
                },
                60000))
                << c.what;
        std::string logged = newLog();
        EXPECT_EQ(logged.size(), flood) << c.what;
        EXPECT_TRUE(logged == expected) << c.what;
    }
    signal(SIGALRM, SIG_DFL);
}

TEST_F(ProcessRunnerGuiTest, TooManyWordsRunNothing)
{
    std::string line = "touch " + dir.file("made");
    for (int i = 0; i < 1022; i++)
        line += " w";
    EXPECT_NE(invokeCommand(cmdSync, line.c_str()), 0);
    EXPECT_FALSE(exists(dir.file("made")));
    EXPECT_NE(newLog().find("Command <Runner> not run: it holds 1024 words"), std::string::npos) << newLog();

    // 1023 words fill the array exactly and run.
    line = "touch " + dir.file("made");
    for (int i = 0; i < 1021; i++)
        line += " " + dir.file("made");
    EXPECT_EQ(invokeCommand(cmdSync, line.c_str()), 0) << newLog();
    EXPECT_TRUE(exists(dir.file("made")));
}

TEST_F(ProcessRunnerGuiTest, ACancelledPromptRunsNothingAndEmptiesTheView)
{
    outputView.open(True);
    outputView.append((char *) "earlier output");
    ASSERT_TRUE(viewShowing());
    answerDialogLater("CDPrompt", XmDIALOG_CANCEL_BUTTON);
    std::string line = "touch " + dir.file("made") + " ({QS}Name?)";
    EXPECT_EQ(invokeCommand(cmdSync, line.c_str()), 0);
    EXPECT_FALSE(exists(dir.file("made")));
    EXPECT_EQ(viewText(), "");
    EXPECT_TRUE(viewShowing());
}

TEST_F(ProcessRunnerGuiTest, ALineWithoutWordsRunsNothing)
{
    static bool counting = pthread_atfork(countFork, nullptr, nullptr) == 0;
    ASSERT_TRUE(counting);
    int forksBefore = forksSoFar;
    CreatedWidgets created;
    EXPECT_EQ(invokeCommand(cmdSync, "    "), 0);
    EXPECT_EQ(invokeCommand(cmdSync, ""), 0);
    // No process was started and no working dialog shown.
    EXPECT_EQ(forksSoFar, forksBefore);
    for (const std::string &name : created.names)
        EXPECT_NE(name, "CDWorking");
    // Against a test that could not see it: a command that runs is seen.
    EXPECT_EQ(invokeCommand(cmdSync, "true"), 0);
    EXPECT_EQ(forksSoFar, forksBefore + 1);
    EXPECT_NE(std::find(created.names.begin(), created.names.end(), "CDWorking"), created.names.end());
}

// A line that cannot be expanded within the buffer is a failure, not a cancel.
TEST_F(ProcessRunnerGuiTest, ALineTooLongToExpandFailsAndRunsNothing)
{
    const std::string notRun = "Command <Runner> not run: its expanded line is longer than " +
                               std::to_string(CommandExpander::textSize - 1) + " characters!\n";
    std::string line = "touch " + dir.file("made") + " " + std::string(CommandExpander::textSize, 'x');
    EXPECT_EQ(invokeCommand(cmdSync, line.c_str()), -1);
    EXPECT_FALSE(exists(dir.file("made")));
    EXPECT_EQ(newLog(), notRun);

    // ASYNC's line fits, the shell that takes it to the background does not.
    line = "touch " + dir.file("made");
    line += " " + std::string(CommandExpander::textSize - 2 - line.size(), 'x');
    logBefore = logContents().size();
    EXPECT_EQ(invokeCommand(cmdAsync, line.c_str()), -1);
    EXPECT_EQ(newLog(), notRun);
}

TEST_F(ProcessRunnerGuiTest, AsyncHandsTheLineToTheShellInTheBackground)
{
    std::string line = "echo done > " + dir.file("async");
    EXPECT_EQ(invokeCommand(cmdAsync, line.c_str()), 0);
    EXPECT_EQ(std::string(commandExpander.text), "/bin/sh -c '" + line + "' sh &");
    EXPECT_TRUE(runEventsUntil([&] { return readFile(dir.file("async")) == "done\n"; }));

    // A line that ends in an ampersand is put in the background all the same.
    line = "touch " + dir.file("twice") + " &";
    EXPECT_EQ(invokeCommand(cmdAsync, line.c_str()), 0);
    EXPECT_EQ(std::string(commandExpander.text), "/bin/sh -c '" + line + "' sh &");
    EXPECT_TRUE(runEventsUntil([&] { return exists(dir.file("twice")); }));
}

// The working directory of the process is path while it lives; then the one
// before, unless that is gone.
class WorkingIn {
public:
    explicit WorkingIn(const std::string &path) : saved(workingDirectory())
    {
        EXPECT_EQ(chdir(path.c_str()), 0) << path;
    }
    ~WorkingIn()
    {
        if (saved.empty() || chdir(saved.c_str()) != 0) {
            EXPECT_EQ(chdir("/"), 0);
        }
    }
    WorkingIn(const WorkingIn &) = delete;
    WorkingIn &operator=(const WorkingIn &) = delete;

private:
    std::string saved;
};

// ASYNC returns while the job runs, whatever the line holds: the job waits
// for a file that the test makes only after cmdAsync has returned (for ten
// seconds at most, then it gives up and makes nothing).
TEST_F(ProcessRunnerGuiTest, AsyncReturnsAtOnceWithACommentOrASequenceInTheLine)
{
    struct Case {
        const char *name;
        const char *tail; // what follows the job in the line
    };
    const Case cases[] = {
        {"comment", " #1"},
        {"colour", " && : -bg #ff0000"},
        {"sequence", "; true"},
        {"sequence and comment", "; true # the end"},
        {"own ampersand", " &"},
        {"trailing backslash", " \\"},
    };
    // The shell takes a backslash at the line's end for an argument of its own:
    // the touch makes a file "\\" where the job runs.
    WorkingIn here(dir.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string go = dir.file(std::string("go-") + c.name);
        std::string ran = dir.file(std::string("ran-") + c.name);
        std::string line = "i=0; while [ ! -e '" + go + "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done; "
                           "[ -e '" + go + "' ] && touch '" + ran + "'" + c.tail;
        EXPECT_EQ(invokeCommand(cmdAsync, line.c_str()), 0);
        EXPECT_FALSE(exists(ran));
        dir.writeFile(std::string("go-") + c.name);
        EXPECT_TRUE(runEventsUntil([&] { return exists(ran); }, 20000));
    }
    EXPECT_EQ(newLog(), "");
}

// Adopts, while it lives, the processes that the shells we start leave
// behind, as init would: a test can then wait until the background shell of
// an ASYNC line has ended. TearDown finds none left over: allEnded reaps them.
class AdoptedOrphans {
public:
    AdoptedOrphans() { EXPECT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }
    ~AdoptedOrphans() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
    AdoptedOrphans(const AdoptedOrphans &) = delete;
    AdoptedOrphans &operator=(const AdoptedOrphans &) = delete;

    // Reaps what has ended; true once no child of ours is left.
    bool allEnded()
    {
        for (;;) {
            pid_t ended = waitpid(-1, nullptr, WNOHANG);
            if (ended > 0)
                continue;
            return ended < 0 && errno == ECHILD;
        }
    }
};

// A line that holds only a comment runs nothing and logs nothing; a line the
// shell cannot parse, such as a typed answer that closes a brace, gets the
// shell's own error in the log. Either way the shell returns at once: the
// stray brace's line would wait for a file that the test makes only after
// cmdAsync has returned (ten seconds at most) and leave "held" behind.
TEST_F(ProcessRunnerGuiTest, AsyncLinesThatRunNothingReturnAtOnceAndLogOnlyTheShellsError)
{
    const std::string go = dir.file("go");
    const std::string held = dir.file("held");
    struct Case {
        const char *what;
        std::string line;
        std::string logged;
    } cases[] = {
        {"only a comment", "# disabled", ""},
        {"only a comment, after blanks", "   #", ""},
        {"a stray brace",
         "i=0; while [ ! -e '" + go + "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done; "
         "[ -e '" + go + "' ] || touch '" + held + "'; }",
         "sh: 1: Syntax error: \"}\" unexpected\n"},
        {"an open quote", "echo 'it", "sh: 1: Syntax error: Unterminated quoted string\n"},
    };
    // A shell in a directory that is gone would say so in the log.
    WorkingIn here(dir.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        remove(go.c_str());
        AdoptedOrphans orphans;
        logBefore = logContents().size();
        EXPECT_EQ(invokeCommand(cmdAsync, c.line.c_str()), 0);
        dir.writeFile("go");
        EXPECT_TRUE(runEventsUntil([&] { return orphans.allEnded(); }, 20000));
        EXPECT_FALSE(exists(held));
        EXPECT_EQ(newLog(), c.logged);
    }
}

TEST_F(ProcessRunnerGuiTest, ACancelledAsyncDoesNotCallTheShell)
{
    // Without its " &" the half-expanded line would run in the foreground,
    // so the file would be there as soon as the command returns.
    answerDialogLater("CDQuestion", XmDIALOG_CANCEL_BUTTON);
    std::string line = "touch " + dir.file("made") + " ({Q}Sure?)";
    EXPECT_EQ(invokeCommand(cmdAsync, line.c_str()), 0);
    EXPECT_FALSE(exists(dir.file("made")));
}

TEST_F(ProcessRunnerGuiTest, AsyncRereadsRightAfterTheShellReturns)
{
    dir.makeDir("panel");
    activeListBox->cd(dir.file("panel").c_str());
    ASSERT_EQ(activeListBox->count(), 1); // ".."
    dir.writeFile("panel/fresh");
    // The job waits until it is let go, for 20 seconds at most.
    std::string go = dir.file("go");
    std::string line = "(i=0; while [ ! -e " + go + " ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i+1)); done; "
                       "touch late) ({R}A)";
    CommandEntry entry("Later", cmdAsync, 0, line.c_str(), nullptr);
    entry.execute(nullptr);
    // The panel was read again before the job ended: "fresh" is there, "late" not yet.
    EXPECT_EQ(activeListBox->count(), 2);
    EXPECT_FALSE(exists(dir.file("panel/late")));
    dir.writeFile("go");
    EXPECT_TRUE(runEventsUntil([&] { return exists(dir.file("panel/late")); }, 20000));
}

// A notify or ASYNC shell that ends by a signal: its status is what system()
// reports for the same line, and a notify that ends so counts as failed.
TEST_F(ProcessRunnerGuiTest, AShellEndingByASignalReportsItAsSystemDoes)
{
    // An earlier test may have left us in a directory that is gone: the shell would say so in the log.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    struct Case {
        const char *line;
        int signal;
        int exitCode;
    } cases[] = {
        {"kill -TERM $$", SIGTERM, 0}, {"kill -KILL $$", SIGKILL, 0}, {"kill -HUP $$", SIGHUP, 0},
        {"exit 3", 0, 3},              {"true", 0, 0},
    };
    for (const Case &c : cases) {
        int status = runShellCommand(c.line);
        EXPECT_EQ(status, system(c.line)) << c.line;
        if (c.signal != 0) {
            EXPECT_TRUE(WIFSIGNALED(status)) << c.line;
            EXPECT_EQ(WTERMSIG(status), c.signal) << c.line;
        } else {
            EXPECT_TRUE(WIFEXITED(status)) << c.line;
            EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.line;
        }
    }
    CommandEntry entry("Notified", cmdSync, 0, "echo ran", "kill -TERM $$");
    EXPECT_EQ(entry.invoke(nullptr), 0);
    EXPECT_EQ(viewText(), "ran\n") << "the command runs all the same";
    EXPECT_EQ(newLog(), "Notify-Sequence 'kill -TERM $$' failed!\n");
}

// Every disposition (handler, flags, mask) and the signal mask, as one text.
std::string signalState()
{
    std::ostringstream state;
    for (int signal = 1; signal < NSIG; signal++) {
        struct sigaction now;
        if (sigaction(signal, nullptr, &now) != 0)
            continue;
        // The kernel reports SA_RESTORER (0x04000000) once any sigaction has
        // set the signal, its default put back included: it says nothing of
        // what the program does with the signal.
        state << signal << ":" << (void *) now.sa_handler << ":" << (now.sa_flags & ~0x04000000) << ":";
        for (int other = 1; other < NSIG; other++)
            state << (sigismember(&now.sa_mask, other) == 1 ? '1' : '0');
        state << "\n";
    }
    sigset_t mask;
    sigprocmask(SIG_SETMASK, nullptr, &mask);
    state << "mask:";
    for (int signal = 1; signal < NSIG; signal++)
        state << (sigismember(&mask, signal) == 1 ? '1' : '0');
    return state.str();
}


// After every kind of command and viewer the program's own signal dispositions,
// its mask and its open descriptors are as they were before: nothing set up
// for a child stays behind, and no descriptor leaks.
TEST_F(ProcessRunnerGuiTest, EveryKindOfCommandLeavesSignalsAndDescriptorsAsTheyWere)
{
    SavedSignals saved;
    // As start-up may leave them: handlers of the program's own, one signal
    // ignored, one blocked.
    struct sigaction handler = {};
    handler.sa_handler = programHandler;
    sigaddset(&handler.sa_mask, SIGHUP);
    for (int signal : {SIGTERM, SIGINT})
        sigaction(signal, &handler, nullptr);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, nullptr);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigprocmask(SIG_SETMASK, &blocked, nullptr);

    dir.writeFile("text", "some text\n");
    const std::string text = "\"" + dir.file("text") + "\"";
    auto abortWhenRunning = [] {
        runWhen([] { return workingDialog() != nullptr && workingDialog()->pid != 0; },
                [] { pressButton(XmMessageBoxGetChild(findWidget("*CDWorking"), XmDIALOG_OK_BUTTON)); });
    };
    struct Case {
        const char *kind;
        std::function<int()> run;
        int result;
    } cases[] = {
        {"SYNC", [] { return invokeCommand(cmdSync, "echo sync"); }, 0},
        {"SYNC reading its input",
         [] {
             StandardInputFrom input("x");
             return invokeCommand(cmdSync, "head -c 1");
         },
         0},
        {"ASYNC", [] { return invokeCommand(cmdAsync, "true"); }, 0},
        {"notify",
         [] {
             CommandEntry entry("Notified", cmdSync, 0, "true", "echo notified >&2");
             return entry.invoke(nullptr);
         },
         0},
        {"aborted SYNC",
         [&] {
             abortWhenRunning();
             return invokeCommand(cmdSync, "sleep 30");
         },
         0},
        {"VIEW", [&] { return invokeCommand(cmdView, text.c_str()); }, 0},
        {"VIEWASCII", [&] { return invokeCommand(cmdViewAscii, text.c_str()); }, 0},
        {"VIEWHEX", [&] { return invokeCommand(cmdViewHex, text.c_str()); }, 0},
        {"RESTART that fails",
         [&] {
             EnvironmentGuard path("PATH", dir.path());
             answerDialogLater("CDQuestion", XmDIALOG_OK_BUTTON);
             return invokeCommand(cmdRestart, "");
         },
         0},
    };
    for (const Case &c : cases) {
        std::string signalsBefore = signalState();
        std::map<int, std::string> descriptorsBefore = openDescriptors();
        EXPECT_EQ(c.run(), c.result) << c.kind;
        EXPECT_EQ(signalState(), signalsBefore) << c.kind;
        EXPECT_EQ(openDescriptors(), descriptorsBefore) << c.kind;
    }
}

} // namespace
