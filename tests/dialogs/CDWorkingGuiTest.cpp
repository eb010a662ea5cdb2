/*
 * Exercises CDWorking::waitForCommand, which watches a status pipe of 32-bit words while the
 * dialog is up: the first word is taken as the process id and -1 is the end marker. The wait
 * returns 2 on the end marker and 1 when the user aborts by button, window close or Escape,
 * keeping the last id read in pid. While waiting it drains viewFd into outputView and the log pipe
 * into logText, at most drainPassLimit bytes per pass. Dialog answers are scheduled before the
 * wait, which runs the event loop.
 */
#include <gtest/gtest.h>

#include <X11/Xresource.h>
#include <Xm/MessageB.h>
#include <Xm/Text.h>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "dialogs/CDWorking.h"
#include "shell/PipeDrain.h"
#include "shell/globals.h"
#include "support/DialogTestSupport.h"
#include "support/GuiTestSupport.h"

namespace {

// A pipe whose read end is non-blocking, as the runner's status and output pipes are.
struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    Pipe()
    {
        int fds[2];
        if (pipe(fds) == 0) {
            readEnd = fds[0];
            writeEnd = fds[1];
            // Only the read end is non-blocking, so an empty pipe reads as -1 instead of stalling
            // the test.
            fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pipe()
    {
        closeWriter();
        if (readEnd >= 0)
            close(readEnd);
    }
    void closeWriter()
    {
        if (writeEnd >= 0)
            close(writeEnd);
        writeEnd = -1;
    }
    void writeWord(int32_t word) const { ASSERT_EQ(write(writeEnd, &word, sizeof word), 4); }
    void writeText(const std::string &text) const
    {
        ASSERT_EQ(write(writeEnd, text.data(), text.size()), (ssize_t) text.size());
    }
};

Widget buttonOf(const CDWorking &working)
{
    return XmMessageBoxGetChild(working.dialog, XmDIALOG_OK_BUTTON);
}

class CDWorkingGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }
    void SetUp() override
    {
        // Empties log text left by earlier tests, with the largest possible limit, so it cannot
        // reach this test's output.
        drainLogPipe((size_t) -1);
        ASSERT_GE(status.readEnd, 0);
    }
    // Output pipes are closed at the end of each test, so viewFd is reset to keep later waits off
    // a closed descriptor.
    void TearDown() override { viewFd = -1; }

    Pipe status;
};

TEST_F(CDWorkingGuiTest, ShowsOnlyItsButtonLabelledAbort)
{
    CDWorking working("Tar", "Processing Command !");
    EXPECT_EQ(findWidget("*CDWorking"), working.dialog);
    EXPECT_EQ(plainText(buttonOf(working), XmNlabelString), "Abort");
    EXPECT_TRUE(XtIsManaged(buttonOf(working)));
    EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(working.dialog, XmDIALOG_CANCEL_BUTTON)));
    EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(working.dialog, XmDIALOG_HELP_BUTTON)));
}

TEST_F(CDWorkingGuiTest, ButtonLabelFollowsTheResourceDatabase)
{
    XrmDatabase database = XtDatabase(display);
    XrmPutStringResource(&database, "Telvo*CDWorking*labelString", "Stop it");
    {
        CDWorking working("Tar", "Processing Command !");
        EXPECT_EQ(plainText(buttonOf(working), XmNlabelString), "Stop it");
    }
    // The resource database is shared by every test, so the label is set back.
    XrmPutStringResource(&database, "Telvo*CDWorking*labelString", "Abort");
}

TEST_F(CDWorkingGuiTest, CommandEndGivesTwoWithTheProcessIdAndLeavesTheExitCode)
{
    status.writeWord(4242);
    status.writeWord(-1);
    status.writeWord(7);
    CDWorking working("Tar", "Processing Command !");
    // Reading stops at the end marker, so the exit code 7 stays in the pipe, and after it the
    // empty non-blocking pipe reads -1.
    EXPECT_EQ(working.waitForCommand(status.readEnd), 2);
    EXPECT_EQ(working.pid, 4242);
    int32_t exitCode = 0;
    EXPECT_EQ(read(status.readEnd, &exitCode, sizeof exitCode), 4);
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(read(status.readEnd, &exitCode, sizeof exitCode), -1);
}

TEST_F(CDWorkingGuiTest, ButtonBeforeAnyProcessIdGivesOneWithIdZero)
{
    CDWorking working("Tar", "Processing Command !");
    working.pid = 77;  // whatever it held, the wait starts from "none known"
    answerDialogLater("CDWorking", XmDIALOG_OK_BUTTON);
    EXPECT_EQ(working.waitForCommand(status.readEnd), 1);
    EXPECT_EQ(working.pid, 0);
}

TEST_F(CDWorkingGuiTest, ButtonAfterTheProcessIdGivesOneWithTheId)
{
    status.writeWord(31337);
    CDWorking working("Tar", "Processing Command !");
    answerDialogLater("CDWorking", XmDIALOG_OK_BUTTON);
    EXPECT_EQ(working.waitForCommand(status.readEnd), 1);
    EXPECT_EQ(working.pid, 31337);
}

TEST_F(CDWorkingGuiTest, ButtonAndEndMarkerInOnePassGiveTwo)
{
    status.writeWord(555);
    CDWorking working("Tar", "Processing Command !");
    // The timer runs inside a pass; the status word is read later in that same pass.
    runLater(50, [&] {
        // The press and the end marker fall into one pass, and the end marker wins with 2.
        pressButton(buttonOf(working));
        status.writeWord(-1);
    });
    EXPECT_EQ(working.waitForCommand(status.readEnd), 2);
    EXPECT_EQ(working.pid, 555);
}

TEST_F(CDWorkingGuiTest, StatusWordInPiecesCountsOnceComplete)
{
    int32_t id = 0x01020304;
    const unsigned char *bytes = (const unsigned char *) &id;
    ASSERT_EQ(write(status.writeEnd, bytes, 2), 2);
    CDWorking working("Tar", "Processing Command !");
    runLater(30, [&] {
        // Only two of four bytes are in, so no id has been taken yet.
        EXPECT_EQ(working.pid, 0);
        ASSERT_EQ(write(status.writeEnd, bytes + 2, 2), 2);
        status.writeWord(-1);
    });
    EXPECT_EQ(working.waitForCommand(status.readEnd), 2);
    EXPECT_EQ(working.pid, id);
}

TEST_F(CDWorkingGuiTest, WindowManagerCloseCountsAsAbort)
{
    CDWorking working("Tar", "Processing Command !");
    closeDialogLater("CDWorking");
    EXPECT_EQ(working.waitForCommand(status.readEnd), 1);
}

TEST_F(CDWorkingGuiTest, EscapeCountsAsAbort)
{
    status.writeWord(31337);
    CDWorking working("Tar", "Processing Command !");
    escapeDialogLater("CDWorking", &working.result);
    EXPECT_EQ(working.waitForCommand(status.readEnd), 1);
    EXPECT_EQ(working.pid, 31337);
}

// More than one pass may take from a pipe: what is left when the end marker
// comes is shown before the wait returns.
TEST_F(CDWorkingGuiTest, OutputInBothPipesIsShownBeforeReturn)
{
    // Passes smaller than the pipes, so that one pass cannot take it all.
    struct PassLimit {
        size_t saved = drainPassLimit;
        ~PassLimit() { drainPassLimit = saved; }
    } restore;
    // 3 × 131072 = 393216 bytes plus a tail needs at least four passes per pipe. Both pipes must
    // hold 512 KiB so all of it is written before the wait without blocking.
    drainPassLimit = 128 * 1024;
    ASSERT_GE(fcntl(logFd, F_GETPIPE_SZ), 512 * 1024);
    Pipe output;
    ASSERT_GE(fcntl(output.writeEnd, F_SETPIPE_SZ, 1 << 20), 512 * 1024);
    std::string viewText = std::string(3 * drainPassLimit, 'v') + "end of view output\n";
    std::string logText = std::string(3 * drainPassLimit, 'l') + "end of log output\n";
    output.writeText(viewText);
    // Standard error feeds the log pipe, so this text reaches logText only through the drain.
    ASSERT_EQ(write(2, logText.data(), logText.size()), (ssize_t) logText.size());
    status.writeWord(-1);

    outputView.open(True);
    viewFd = output.readEnd;
    int logBefore = logLength;
    CDWorking working("Tar", "Processing Command !");
    EXPECT_EQ(working.waitForCommand(status.readEnd), 2);
    EXPECT_EQ(working.pid, 0);

    EXPECT_EQ(textOf(outputView.text), viewText);
    std::string log = textOf(::logText);
    EXPECT_EQ(log.substr((size_t) logBefore), logText);
}

// A command that writes without pause must not keep the dialog from seeing
// its button.
TEST_F(CDWorkingGuiTest, EndlessWriterDoesNotHideTheButton)
{
    Pipe output;
    // The child writes 4 KiB blocks until a write fails; the parent drops its write end so only
    // the child feeds the pipe.
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        char block[4096];
        memset(block, 'w', sizeof block);
        for (;;)
            if (write(output.writeEnd, block, sizeof block) < 0)
                _exit(0);
    }
    output.closeWriter();

    outputView.open(True);
    viewFd = output.readEnd;
    CDWorking working("Tar", "Processing Command !");
    answerDialogLater("CDWorking", XmDIALOG_OK_BUTTON, 200);
    EXPECT_EQ(working.waitForCommand(status.readEnd), 1);
    // viewFd is cleared before the writer is killed and reaped; a positive textLength shows output
    // was shown as well.
    viewFd = -1;
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_GT(outputView.textLength, 0);
}

} // namespace
