/*
 * Tests the program-level commands against a running main window: changing directory, the about
 * box, exit, restart and the launch bar. Each test starts the main window and notes how long the
 * log is, so newLog() holds only what the test's own commands wrote. Commands run through
 * invokeCommand, and any dialog answer is queued first with answerDialogLater or a read helper,
 * because the command waits in that dialog until it is answered. Exit and a restart that does
 * start a program end the process, so those run inside EXPECT_EXIT with the threadsafe death-test
 * style, which runs the test binary again.
 */
#include <gtest/gtest.h>

#include <Xm/MessageB.h>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/ProgramCommands.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/EnvironmentGuard.h"
#include "support/GuiTestSupport.h"
#include "support/TempDir.h"
#include "support/TestData.h"

namespace {

class ProgramCommandsGuiTest : public ::testing::Test {
protected:
    // The log length is read only after the window has started, so anything written during startup
    // stays out of newLog().
    void SetUp() override
    {
        startMainWindowForTests();
        logBefore = logContents().size();
    }

    std::string newLog() { return logContents().substr(logBefore); }

    TempDir dir;
    size_t logBefore = 0;
};

// Returns the inode behind a descriptor, or 0 when fstat fails. Comparing inodes shows whether two
// descriptors lead to the same pipe.
ino_t inodeOf(int fd)
{
    struct stat status;
    return fstat(fd, &status) == 0 ? status.st_ino : 0;
}

// Relative names resolve against the active panel's path, and that path changes with each call. In
// the second call only the quoted first word counts: "deeper" is looked up inside sub, and the
// words after it are ignored.
TEST_F(ProgramCommandsGuiTest, ReadDirGoesRelativeToTheActivePanel)
{
    dir.makeDir("sub/deeper");
    activeListBox->cd(dir.path().c_str());
    EXPECT_EQ(invokeCommand(cmdReadDir, "sub"), 0);
    EXPECT_EQ(std::string(activeListBox->path), dir.file("sub"));
    EXPECT_EQ(workingDirectory(), dir.file("sub"));
    EXPECT_EQ(invokeCommand(cmdReadDir, "\"deeper\" ignored words"), 0);
    EXPECT_EQ(workingDirectory(), dir.file("sub/deeper"));
}

// A directory that does not exist and an argument of blanks both return 0 and leave the directory
// as it was. Only a prompt the user cancels returns -1.
TEST_F(ProgramCommandsGuiTest, ReadDirThatFailsStillSucceeds)
{
    activeListBox->cd(dir.path().c_str());
    EXPECT_EQ(invokeCommand(cmdReadDir, "no-such-directory"), 0);
    EXPECT_EQ(workingDirectory(), dir.path());
    EXPECT_NE(newLog(), "") << "the panel reports why";
    EXPECT_EQ(invokeCommand(cmdReadDir, "  "), 0);
    EXPECT_EQ(workingDirectory(), dir.path());
    answerDialogLater("CDPrompt", XmDIALOG_CANCEL_BUTTON);
    EXPECT_EQ(invokeCommand(cmdReadDir, "({QS}Where?)"), -1);
    EXPECT_EQ(workingDirectory(), dir.path());
}

// The third argument of invokeCommand becomes the dialog title. The message must begin with the
// version line and a blank line, and end with a blank line and "Enjoy!".
TEST_F(ProgramCommandsGuiTest, AboutShowsTheVersionText)
{
    std::string message;
    std::string title;
    int seen = 0;
    readTitleLater("CDInformation", &title);
    readAndConfirmLater("CDInformation", &message, &seen, 100);
    EXPECT_EQ(invokeCommand(cmdAbout, "", "About it"), 0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(title, "About it");
    EXPECT_EQ(message.rfind("Telvo V0.82\n\n", 0), 0u) << message;
    // The 13-character prefix and the 9-character ending add up to 22, so a longer message lets
    // both checks run without sharing characters.
    ASSERT_GT(message.size(), 22u);
    // An empty line, then "Enjoy!" and a line end.
    EXPECT_EQ(message.substr(message.size() - 9), "\n\nEnjoy!\n") << message;
    EXPECT_GT(message.size(), std::string("Telvo V0.82\n\n\nEnjoy!\n").size()) << "a notice stands between";
}

// When the question is cancelled, both commands return 0 and destroy their dialog. Each shows its
// own question under the title it was given.
TEST_F(ProgramCommandsGuiTest, ExitAndRestartCancelledGoOn)
{
    struct Case {
        CommandFunction function;
        const char *question;
    };
    for (Case c : {Case{cmdExit, "Really exit Telvo ???"}, Case{cmdRestart, "Restart Telvo ???"}}) {
        std::string message;
        std::string title;
        int seen = 0;
        readTitleLater("CDQuestion", &title);
        readAndAnswerLater("CDQuestion", XmDIALOG_CANCEL_BUTTON, &message, &seen, 100);
        EXPECT_EQ(invokeCommand(c.function, "", "Leave"), 0);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(message, c.question);
        EXPECT_EQ(title, "Leave");
        EXPECT_EQ(findWidget("*CDQuestion"), nullptr) << "the dialog is destroyed";
    }
}

// With PATH set to an empty directory, execlp fails with errno 2. The command still returns 0,
// puts standard error back on the log pipe (checked by inode), and writes exactly one log line.
TEST_F(ProgramCommandsGuiTest, ARestartThatCannotStartGoesOnWithItsLog)
{
    ino_t logPipe = inodeOf(logFd);
    EnvironmentGuard path("PATH", dir.path());
    answerDialogLater("CDQuestion", XmDIALOG_OK_BUTTON);
    EXPECT_EQ(invokeCommand(cmdRestart, ""), 0);
    EXPECT_EQ(findWidget("*CDQuestion"), nullptr);
    // Standard error is the log pipe again, and the log says why.
    EXPECT_EQ(inodeOf(2), logPipe);
    EXPECT_EQ(newLog(), "execlp() failed, errno = 2\n") << "the one form of every failed call";
}

// readlink does not add a terminating NUL, so the string is built from the n bytes it returns. A
// failed or empty read gives "".
std::string targetOf(int fd)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[512];
    ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, (size_t) n) : "";
}

// The script records the target of its standard error, its argument count and its working
// directory, then exits with 7. An exit status of 7 therefore proves the script took over the
// process. The expected file is written inside the rerun child, because startupStderr there
// belongs to that process.
TEST_F(ProgramCommandsGuiTest, RestartStartsTelvoFromThePathWithTheFirstStandardError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    dir.writeFile("bin/telvo",
                  "#!/bin/sh\n"
                  "readlink /proc/$$/fd/2 > \"" + dir.file("restarted") + "\"\n"
                  "echo \"$#\" >> \"" + dir.file("restarted") + "\"\n"
                  "pwd >> \"" + dir.file("restarted") + "\"\n"
                  "exit 7\n",
                  0755);
    dir.makeDir("work");
    std::string expected = dir.file("expected");
    EXPECT_EXIT(
        {
            // The test binary runs again for this: its own first standard error counts.
            std::ofstream(expected) << targetOf(startupStderr) << "\n0\n" << dir.file("work") << "\n";
            EnvironmentGuard path("PATH", dir.file("bin"));
            activeListBox->cd(dir.file("work").c_str());
            answerDialogLater("CDQuestion", XmDIALOG_OK_BUTTON);
            invokeCommand(cmdRestart, "");
        },
        ::testing::ExitedWithCode(7), "");
    // No arguments, the active panel's directory, the first standard error.
    EXPECT_EQ(fileContent(dir.file("restarted")), fileContent(expected));
    // A pipe shows up in /proc as "pipe:[…]". This check shows that the first standard error was
    // not the log pipe.
    EXPECT_EQ(fileContent(expected).rfind("pipe:", 0), std::string::npos);
}

TEST_F(ProgramCommandsGuiTest, ExitEndsWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            answerDialogLater("CDQuestion", XmDIALOG_OK_BUTTON);
            invokeCommand(cmdExit, "");
        },
        ::testing::ExitedWithCode(0), "");
}

// The command hides the work form and keeps the menu bar. A second call leaves the same state, so
// it is no toggle. The last line brings the work form back.
TEST_F(ProgramCommandsGuiTest, LaunchBarLeavesOnlyTheMenuBar)
{
    ASSERT_TRUE(XtIsManaged(workForm));
    EXPECT_EQ(invokeCommand(cmdLaunchBar, ""), 0);
    EXPECT_FALSE(XtIsManaged(workForm));
    EXPECT_TRUE(XtIsManaged(menuBar));
    EXPECT_EQ(invokeCommand(cmdLaunchBar, ""), 0);
    EXPECT_FALSE(XtIsManaged(workForm));
    EXPECT_TRUE(XtIsManaged(menuBar));
    XtManageChild(workForm);
}

} // namespace
