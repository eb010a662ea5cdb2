#include <gtest/gtest.h>

#include <Xm/MessageB.h>

#include <X11/Xlib.h>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commands/CommandEntry.h"
#include "commands/ProcessRunner.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/DialogTestSupport.h"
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
    }

    void TearDown() override
    {
        // Every child of a run has been waited for: none is left, not even a zombie.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
        EXPECT_EQ(viewFd, -1);
    }

    std::string newLog() { return logContents().substr(logBefore); }

    TempDir dir;
    size_t logBefore = 0;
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

// The descriptors this test process was given by whoever started it and that
// it passes on itself (not ours to close), by number and target.
std::map<int, std::string> inheritedDescriptors()
{
    std::map<int, std::string> found;
    DIR *fds = opendir("/proc/self/fd");
    if (fds == nullptr)
        return found;
    while (struct dirent *entry = readdir(fds)) {
        int fd = atoi(entry->d_name);
        if (entry->d_name[0] == '.' || fd <= 2 || fd == dirfd(fds) || fd == ConnectionNumber(display))
            continue;
        int flags = fcntl(fd, F_GETFD);
        char target[512];
        ssize_t n = readlink(("/proc/self/fd/" + std::string(entry->d_name)).c_str(), target, sizeof target - 1);
        if (flags != -1 && !(flags & FD_CLOEXEC) && n > 0)
            found[fd] = std::string(target, (size_t) n);
    }
    closedir(fds);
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
    runLater(0, [&] {
        // Abort once the command is up and the dialog knows its process id.
        runEventsUntil([&] { return exists(started); }, 20000);
        runLater(100, [] { pressButton(XmMessageBoxGetChild(findWidget("*CDWorking"), XmDIALOG_OK_BUTTON)); });
    });
    EXPECT_EQ(invokeCommand(cmdSync, line.c_str()), 0);
    EXPECT_TRUE(runEventsUntil([&] { return readFile(mark) == "hup\n"; }, 20000));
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
    EXPECT_EQ(invokeCommand(cmdSync, "    "), 0);
    EXPECT_EQ(invokeCommand(cmdSync, ""), 0);
}

TEST_F(ProcessRunnerGuiTest, AsyncHandsTheLineToTheShellInTheBackground)
{
    std::string line = "echo done > " + dir.file("async");
    EXPECT_EQ(invokeCommand(cmdAsync, line.c_str()), 0);
    EXPECT_EQ(std::string(commandExpander.text), line + " &");
    EXPECT_TRUE(runEventsUntil([&] { return readFile(dir.file("async")) == "done\n"; }));

    // A line that ends in an ampersand gets one more all the same.
    line = "touch " + dir.file("twice") + " &";
    EXPECT_EQ(invokeCommand(cmdAsync, line.c_str()), 0);
    EXPECT_EQ(std::string(commandExpander.text), line + " &");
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
    CommandEntry entry("Later", cmdAsync, 0, "(sleep 2; touch late) ({R}A)", nullptr);
    entry.execute(nullptr);
    // The panel was read again before the job ended: "fresh" is there, "late" not yet.
    EXPECT_EQ(activeListBox->count(), 2);
    EXPECT_FALSE(exists(dir.file("panel/late")));
    EXPECT_TRUE(runEventsUntil([&] { return exists(dir.file("panel/late")); }, 20000));
}

} // namespace
