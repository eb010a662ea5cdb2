#include <gtest/gtest.h>

#include <Xm/Text.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "shell/EventLoop.h"
#include "shell/PipeDrain.h"
#include "shell/View.h"
#include "shell/globals.h"
#include "support/GuiTestSupport.h"
#include "support/TestData.h"
#include "util/Log.h"

namespace {

// The log pane as it is, without moving anything out of the pipe.
std::string paneText()
{
    return textOf(logText);
}

void setFlag(XtPointer flag, XtIntervalId *) { *static_cast<int *>(flag) = 1; }

// Exactly one pass of the loop: a timer that is due at once sets the flag
// while the pass dispatches, and the loop returns before the next pass.
void onePass()
{
    static int done;
    done = 0;
    XtAppAddTimeOut(appContext, 0, setFlag, &done);
    processEvents(&done);
}

void writeAll(int fd, const std::string &data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = write(fd, data.data() + sent, data.size() - sent);
        ASSERT_GT(n, 0) << strerror(errno);
        sent += (size_t) n;
    }
}

class EventLoopGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startMainWindowForTests();
        logContents();  // nothing left waiting in the pipe
        start = paneText();
    }
    // What the log pane gained since the test began.
    std::string gained() { return paneText().substr(start.size()); }

    std::string start;
};

TEST(EventLoopStartGuiTest, MessagesFromBeforeTheWindowShowInTheLog)
{
    startToolkitForTests();
    if (mainWindow != nullptr)
        GTEST_SKIP() << "the main window was built by an earlier test";
    writeAll(2, "written before the window existed\n");
    startMainWindowForTests();
    onePass();
    EXPECT_NE(paneText().find("written before the window existed\n"), std::string::npos);
}

TEST_F(EventLoopGuiTest, SetFlagReturnsWithoutAPass)
{
    writeAll(2, "waits for the next pass\n");
    int fired = 0;
    XtAppAddTimeOut(appContext, 0, setFlag, &fired);
    usleep(2000);
    int done = 1;
    processEvents(&done);
    EXPECT_EQ(fired, 0) << "a pass dispatched the timer";
    EXPECT_EQ(gained(), "");
    onePass();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(gained(), "waits for the next pass\n");
}

TEST_F(EventLoopGuiTest, EmptyPipeChangesNothing)
{
    onePass();
    onePass();
    EXPECT_EQ(gained(), "");
    EXPECT_EQ(logLength, (int) start.size());
}

TEST_F(EventLoopGuiTest, LongOutputArrivesInPiecesOfAtMost2047Bytes)
{
    const std::string text = numberedText(5000);
    writeAll(2, text);
    size_t pieces[] = {2047, 2047, 906, 0};
    size_t shown = 0;
    for (size_t piece : pieces) {
        onePass();
        shown += piece;
        ASSERT_EQ(gained(), text.substr(0, shown)) << "after a piece of " << piece;
    }
    EXPECT_EQ(logLength, (int) (start.size() + text.size()));
}

TEST_F(EventLoopGuiTest, NulShowsAsAMarkAndHidesNothing)
{
    writeAll(2, std::string("before\0after\n", 13));
    onePass();
    EXPECT_EQ(gained(), "before?after\n");
    writeAll(2, "next\n");
    onePass();
    EXPECT_EQ(gained(), "before?after\nnext\n");
}

// The text shown for data: every NUL as the mark, every other byte as it is.
std::string marked(std::string data)
{
    for (char &c : data)
        if (c == '\0')
            c = '?';
    return data;
}

// The working dialog drains in large blocks; whatever the NULs and wherever
// the blocks end, every byte is shown.
TEST_F(EventLoopGuiTest, DrainShowsEveryByteAndStopsAtItsLimit)
{
    std::string lines = numberedText(300000);
    std::string nuls = lines;
    for (size_t at : {(size_t) 0, (size_t) 2046, (size_t) 2047, (size_t) 2048, (size_t) 128 * 2047 - 1,
                      (size_t) 128 * 2047, nuls.size() - 1})
        nuls[at] = '\0';
    struct Case {
        const char *what;
        std::string data;
    } cases[] = {
        {"no NUL", lines},
        {"NULs at piece and block edges", nuls},
        {"only NULs", std::string(5000, '\0')},
        {"NUL in a short text", std::string("tail\0shown", 11)},
    };
    for (const Case &c : cases) {
        std::string before = paneText();
        writeAll(2, c.data);
        EXPECT_EQ(drainLogPipe(c.data.size() + 100), c.data.size()) << c.what;
        std::string shown = paneText().substr(before.size());
        EXPECT_TRUE(shown == marked(c.data)) << c.what << ": " << shown.size() << " bytes shown, "
                                             << c.data.size() << " expected";
        EXPECT_EQ(drainLogPipe(4096), 0u) << c.what << ": the pipe is empty";
    }

    std::string before = paneText();
    const std::string text = numberedText(100000);
    writeAll(2, text);
    EXPECT_EQ(drainLogPipe(65536), 65536u);
    EXPECT_TRUE(paneText().substr(before.size()) == text.substr(0, 65536));
    EXPECT_EQ(drainLogPipe(1 << 20), text.size() - 65536);
    EXPECT_TRUE(paneText().substr(before.size()) == text);
}

TEST_F(EventLoopGuiTest, ChildrenWriteIntoTheLog)
{
    ASSERT_EQ(system("echo from a child >&2"), 0);
    ASSERT_TRUE(runEventsUntil([this] {
        onePass();
        return gained().find("from a child\n") != std::string::npos;
    }));
}

void hang(int) { abort(); }

TEST_F(EventLoopGuiTest, OwnDiagnosticsBetweenTwoPassesNeitherHangNorLoseAByte)
{
    // A small pipe, so that 200 KB overflow it many times over.
    int capacity = fcntl(logFd, F_GETPIPE_SZ);
    ASSERT_GT(fcntl(logFd, F_SETPIPE_SZ, 4096), 0);
    std::string expected;
    signal(SIGALRM, hang);
    alarm(60);
    for (int line = 0; expected.size() < 200000; line++) {
        logPrintf("unreadable entry %06d: permission denied%s\n", line, std::string(60, '.').c_str());
        char text[128];
        snprintf(text, sizeof text, "unreadable entry %06d: permission denied%s\n", line,
                 std::string(60, '.').c_str());
        expected += text;
    }
    // One message larger than the whole pipe.
    std::string big = numberedText(20000);
    logPrintf("%s", big.c_str());
    expected += big;
    alarm(0);
    while (gained().size() < expected.size()) {
        size_t before = gained().size();
        onePass();
        ASSERT_GT(gained().size(), before) << "the pipe ran dry early";
    }
    EXPECT_EQ(gained(), expected);
    fcntl(logFd, F_SETPIPE_SZ, capacity);
}

TEST_F(EventLoopGuiTest, PassReadsTheViewPipeInPiecesToo)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    outputView.open(True);
    viewFd = fds[0];
    const std::string text = numberedText(3000);
    writeAll(fds[1], text);
    onePass();
    EXPECT_EQ(outputView.textLength, 2047);
    onePass();
    EXPECT_EQ(outputView.textLength, 3000);
    EXPECT_EQ(textOf(outputView.text), text);
    EXPECT_EQ(gained(), "");
    viewFd = -1;
    close(fds[0]);
    close(fds[1]);
    closeViewCallback(nullptr, nullptr, nullptr);
}

} // namespace
