#include <gtest/gtest.h>

#include <Xm/Text.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "shell/EventLoop.h"
#include "shell/View.h"
#include "shell/globals.h"
#include "support/GuiTestSupport.h"
#include "support/TestData.h"
#include "support/ViewPipe.h"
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

TEST(EventLoopGuiTest_Start, MessagesFromBeforeTheWindowShowInTheLog)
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
    ViewPipe output;
    const std::string text = numberedText(3000);
    writeAll(output.writeEnd(), text);
    onePass();
    EXPECT_EQ(outputView.textLength, 2047);
    onePass();
    EXPECT_EQ(outputView.textLength, 3000);
    EXPECT_EQ(textOf(outputView.text), text);
    EXPECT_EQ(gained(), "");
}

// A loop started by what the idle wait dispatched (a button that runs a
// command, a dialog) makes its own passes: the pipes that the outer wait
// watched must not keep its pending-work loop busy for ever.
struct NestedRun {
    EventLoopGuiTest *test;
    int innerDone = 0;
    int outerDone = 0;
};

void checkNested(XtPointer run, XtIntervalId *)
{
    auto *r = static_cast<NestedRun *>(run);
    if (textOf(logText).find("written in the nested loop\n") != std::string::npos)
        r->innerDone = 1;
    else
        XtAppAddTimeOut(appContext, 5, checkNested, r);
}

void startNestedLoop(XtPointer run, XtIntervalId *)
{
    auto *r = static_cast<NestedRun *>(run);
    writeAll(2, "written in the nested loop\n");
    XtAppAddTimeOut(appContext, 5, checkNested, r);
    processEvents(&r->innerDone);
    r->outerDone = 1;
}

TEST_F(EventLoopGuiTest, LoopStartedFromTheIdleWaitMovesThePipes)
{
    signal(SIGALRM, hang);
    alarm(30);
    NestedRun r;
    r.test = this;
    XtAppAddTimeOut(appContext, 20, startNestedLoop, &r);
    processEvents(&r.outerDone);
    alarm(0);
    EXPECT_EQ(gained(), "written in the nested loop\n");
}

// A 10 ms timer armed from a callback, so that the loop goes idle right after
// it: the loop's wait has to end when the timer is due, not a poll period later.
struct TimerRun {
    std::chrono::steady_clock::time_point due;
    double latenessMs = 0;
    int done = 0;
};

void timerFired(XtPointer run, XtIntervalId *)
{
    auto *r = static_cast<TimerRun *>(run);
    r->latenessMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - r->due).count();
    r->done = 1;
}

void armTenMilliseconds(XtPointer run, XtIntervalId *)
{
    auto *r = static_cast<TimerRun *>(run);
    r->due = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
    XtAppAddTimeOut(appContext, 10, timerFired, r);
}

TEST_F(EventLoopGuiTest, IdleLoopFiresATimerWhenItIsDue)
{
    std::vector<double> lateness;
    for (int run = 0; run < 50; run++) {
        TimerRun r;
        XtAppAddTimeOut(appContext, 0, armTenMilliseconds, &r);
        processEvents(&r.done);
        lateness.push_back(r.latenessMs);
    }
    std::sort(lateness.begin(), lateness.end());
    double median = lateness[lateness.size() / 2];
    double worst = lateness.back();
    printf("a 10 ms timer over 50 runs: median lateness %.2f ms, largest %.2f ms\n", median, worst);
    EXPECT_LE(median, 5.0) << "median lateness in ms";
    // A busy machine may hold one run back now and then; a wait that misses
    // the timer now and then misses it more often than that.
    long late = std::count_if(lateness.begin(), lateness.end(), [](double ms) { return ms > 20.0; });
    EXPECT_LE(late, 2) << "runs more than 20 ms late";
    EXPECT_GE(lateness.front(), -1.0) << "a timer fired early";
}

} // namespace
