#include <gtest/gtest.h>

#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#include <Xm/Form.h>
#include <Xm/Text.h>
#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/Services.h"
#include "shell/globals.h"
#include "support/ChildProcess.h"
#include "support/GuiTestSupport.h"
#include "support/TestData.h"

namespace {

std::string statusText() { return plainText(statusLabel, XmNlabelString); }

// A stand-in for the output view's form: the status line asks only whether
// viewForm exists and is managed.
class ServicesGuiTest_StatusWithView : public ::testing::Test {
protected:
    void SetUp() override
    {
        startMainWindowForTests();
        savedViewForm = viewForm;
        viewForm = XtVaCreateWidget("form", xmFormWidgetClass, workForm, nullptr);
    }
    void TearDown() override
    {
        XtDestroyWidget(viewForm);
        viewForm = savedViewForm;
    }
    Widget savedViewForm = nullptr;
};

TEST(ServicesGuiTest, StatusWithoutViewShowsTheGivenTextOrReady)
{
    startMainWindowForTests();
    ASSERT_EQ(viewForm, nullptr);
    setStatus("Copied %d of %s", 3, "files");
    EXPECT_EQ(statusText(), "Copied 3 of files");
    setStatus(nullptr);
    EXPECT_EQ(statusText(), "Telvo V0.82 - Ready");
    EXPECT_STREQ(readyText, "Telvo V0.82 - Ready");
    // A text without conversions is shown as it is.
    setStatus("100 percent");
    EXPECT_EQ(statusText(), "100 percent");
}

TEST(ServicesGuiTest, LongStatusIsCutTo255Characters)
{
    startMainWindowForTests();
    std::string longText(1000, 'x');
    setStatus("%s", longText.c_str());
    EXPECT_EQ(statusText(), std::string(255, 'x'));
}

TEST_F(ServicesGuiTest_StatusWithView, ManagedViewShowsTheViewingTextWhateverIsGiven)
{
    XtManageChild(viewForm);
    const std::string viewing = "Viewing output - case-sensitive incremental search enabled";
    setStatus(nullptr);
    EXPECT_EQ(statusText(), viewing);
    setStatus("dropped %s", "text");
    EXPECT_EQ(statusText(), viewing);
    EXPECT_EQ(viewingText, viewing);
    // Once the view is closed the dropped text does not come back.
    XtUnmanageChild(viewForm);
    setStatus(nullptr);
    EXPECT_EQ(statusText(), "Telvo V0.82 - Ready");
}

TEST_F(ServicesGuiTest_StatusWithView, UnmanagedViewLeavesTheRulesAsWithout)
{
    setStatus("plain %d", 7);
    EXPECT_EQ(statusText(), "plain 7");
    setStatus(nullptr);
    EXPECT_EQ(statusText(), "Telvo V0.82 - Ready");
}

TEST(ServicesGuiTest, AppendLogInsertsAtTheRunningEnd)
{
    startMainWindowForTests();
    std::string before = logContents();
    ASSERT_EQ(logLength, (int) before.size());
    appendLog("first line\n");
    appendLog("");
    appendLog("second");
    EXPECT_EQ(logContents(), before + "first line\nsecond");
    EXPECT_EQ(logLength, (int) before.size() + 17);
    // The user cannot type into it.
    Boolean editable = True;
    XtVaGetValues(logText, XmNeditable, &editable, nullptr);
    EXPECT_FALSE(editable);
}

// A flood keeps only the newest whole lines of the log, never more than the
// bound; a text longer than what is kept leaves only its own newest lines.
TEST(ServicesGuiTest, LogPaneKeepsItsNewestWholeLinesWithinItsBound)
{
    startMainWindowForTests();
    std::string written = logContents();
    std::string piece;
    for (int line = 0; written.size() < 3 * logTextLimit; line++) {
        piece += "flood line " + std::to_string(line) + (line % 7 == 0 ? std::string(300, '.') : "") + "\n";
        if (piece.size() > 50000) {
            appendLog(piece.c_str());
            written += piece;
            piece.clear();
            ASSERT_LE((size_t) logLength, logTextLimit);
        }
    }
    std::string pane = textOf(logText);
    ASSERT_EQ(pane.size(), (size_t) logLength);
    ASSERT_GE(pane.size(), logTextKeep - 50400);
    ASSERT_EQ(written.compare(written.size() - pane.size(), pane.size(), pane), 0) << "not the newest text";
    EXPECT_EQ(written[written.size() - pane.size() - 1], '\n') << "a line was cut";

    // One text longer than what is kept: its newest whole lines alone.
    std::string big;
    for (int line = 0; big.size() < logTextLimit + 1000; line++)
        big += "big line " + std::to_string(line) + "\n";
    big += "unfinished";
    appendLog(big.c_str());
    pane = textOf(logText);
    ASSERT_LE(pane.size(), logTextKeep);
    ASSERT_GE(pane.size(), logTextKeep - 30);
    EXPECT_EQ(big.compare(big.size() - pane.size(), pane.size(), pane), 0);
    EXPECT_EQ(big[big.size() - pane.size() - 1], '\n');
    EXPECT_EQ(logLength, (int) pane.size());
    appendLog("\nafter\n");
    EXPECT_EQ(textOf(logText), pane + "\nafter\n");
}

// The pane ends with the text's last bytes.
bool paneEndsWith(const std::string &text)
{
    std::string pane = textOf(logText);
    size_t n = std::min(text.size(), (size_t) 64);
    return pane.size() >= n && pane.compare(pane.size() - n, n, text, text.size() - n, n) == 0;
}

// Progress written with carriage returns has few line ends or none: the pane
// still keeps its newest text, cut at a line start only where one comes soon.
TEST(ServicesGuiTest, LogPaneKeepsTextWithoutLineEnds)
{
    startMainWindowForTests();
    struct Case {
        const char *what;
        size_t lineEvery; // a line end after every this many pieces; 0: none
    } cases[] = {{"no line end at all", 0}, {"a line end every 2 MiB", 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        appendLog("start\n");
        std::string written = logContents();
        // Past the bound once at least: one trim shows where it cuts.
        for (size_t n = 1; written.size() < logTextLimit + 200000; n++) {
            std::string piece;
            while (piece.size() < 50000)
                piece += "copying " + std::to_string(n) + "\r";
            if (c.lineEvery != 0 && n % c.lineEvery == 0)
                piece += "\n";
            appendLog(piece.c_str());
            written += piece;
            ASSERT_LE((size_t) logLength, logTextLimit);
        }
        ASSERT_TRUE(runEventsUntil([&written] { return paneEndsWith(written); }));
        std::string pane = textOf(logText);
        ASSERT_EQ(pane.size(), (size_t) logLength);
        EXPECT_GE(pane.size(), logTextKeep - logLineSearch - 51000);
        EXPECT_EQ(written.compare(written.size() - pane.size(), pane.size(), pane), 0) << "not the newest text";
    }
}

// Whether the pane shows its text's end: the place behind the last byte is
// inside the window, where a user reads on. Across, only for a last line far
// narrower than 32767 pixels: XmText gives places in 16 bits and scrolls a
// line wider than that as its width modulo 65536 says, however it came in.
bool showsItsEnd()
{
    const size_t narrowLine = 1000;
    Position x = -1;
    Position y = -1;
    Dimension width = 0;
    Dimension height = 0;
    XtVaGetValues(logText, XmNwidth, &width, XmNheight, &height, nullptr);
    if (!XmTextPosToXY(logText, (XmTextPosition) logLength, &x, &y) || y < 0 || y >= (Position) height)
        return false;
    std::string pane = textOf(logText);
    size_t lineStart = pane.rfind('\n') == std::string::npos ? 0 : pane.rfind('\n') + 1;
    return pane.size() - lineStart > narrowLine || (x >= 0 && x < (Position) width);
}

// Whatever the pieces, and whether appendLog puts them in at once or holds
// them back from a long last line: the pane ends up with every byte fed, in
// order, carriage returns as they are, and shows its end. Text that ends a
// line, and text for a short last line, is in the pane when appendLog
// returns; text for a long one once the toolkit has nothing else to do.
TEST(ServicesGuiTest, LogPaneTakesEveryByteInOrderAndShowsItsEnd)
{
    startMainWindowForTests();
    // Each case's own text, so that none ends as the one before it.
    auto progress = [](int which, size_t size) {
        std::string text;
        for (int n = 0; text.size() < size; n++)
            text += "progress " + std::to_string(which) + "." + std::to_string(n) + " of 99999 \r";
        return text;
    };
    const size_t some = 40 * logLongLine;
    std::string tail = progress(7, 3 * logLongLine);
    struct Case {
        const char *what;
        std::string text;
        std::vector<size_t> pieces; // taken in turn, round and round
        bool whenIdle;              // in the pane only once the toolkit is idle
    } cases[] = {
        {"progress, in the main loop's pieces", progress(1, some), {2047}, true},
        {"progress, in the drains' pieces", progress(2, 3 * some), {1 << 20}, true},
        {"progress, in pieces of many sizes", progress(3, some), {1, 7, 2047, 5000, 100000}, true},
        {"progress that a line end ends", progress(4, some) + "done\n", {2047}, false},
        {"a line end, then progress that grows long", "\n" + progress(5, some), {2047}, true},
        {"lines", numberedText(some), {2047}, false},
        {"a line end after progress, in one piece", tail + "\nnext", {tail.size() + 1, 4}, false},
        {"pieces without line end on a short last line", std::string(5000, '-') + "tail", {5000, 4}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string written = logContents() + c.text;
        for (size_t at = 0, i = 0; at < c.text.size(); i++) {
            size_t n = std::min(c.pieces[i % c.pieces.size()], c.text.size() - at);
            appendLog(c.text.substr(at, n).c_str());
            at += n;
        }
        if (c.whenIdle) {
            ASSERT_TRUE(runEventsUntil([&written] { return paneEndsWith(written); }));
        }
        // All that was fed, or as much of its newest as the pane keeps.
        std::string pane = textOf(logText);
        ASSERT_EQ(pane.size(), (size_t) logLength);
        ASSERT_GE(pane.size(), std::min(written.size(), logTextKeep - logLineSearch));
        EXPECT_TRUE(written.compare(written.size() - pane.size(), pane.size(), pane) == 0)
            << "not the bytes fed, in order";
        EXPECT_EQ(XmTextGetInsertionPosition(logText), (XmTextPosition) logLength);
        EXPECT_TRUE(showsItsEnd());
    }
}

// A cursor as the server shows it: its size, hot spot and pixels.
struct CursorLook {
    int width = 0;
    int height = 0;
    int xhot = 0;
    int yhot = 0;
    std::vector<unsigned long> pixels;
    bool operator==(const CursorLook &other) const
    {
        return width == other.width && height == other.height && xhot == other.xhot && yhot == other.yhot &&
               pixels == other.pixels;
    }
    bool operator!=(const CursorLook &other) const { return !(*this == other); }
};

std::ostream &operator<<(std::ostream &out, const CursorLook &look)
{
    return out << look.width << "x" << look.height << " hot " << look.xhot << "," << look.yhot;
}

// The cursor the server shows with the pointer inside the window.
CursorLook cursorOver(Window window)
{
    XWarpPointer(display, None, window, 0, 0, 0, 0, 5, 5);
    XSync(display, False);
    CursorLook look;
    XFixesCursorImage *image = XFixesGetCursorImage(display);
    if (image == nullptr)
        return look;
    look.width = image->width;
    look.height = image->height;
    look.xhot = image->xhot;
    look.yhot = image->yhot;
    look.pixels.assign(image->pixels, image->pixels + (size_t) image->width * image->height);
    XFree(image);
    return look;
}

// The watch as the server shows it, on a window of the test's own.
CursorLook watchLook()
{
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 300, 300, 40, 40, 0, CopyFromParent,
                                  InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    Cursor watch = XCreateFontCursor(display, XC_watch);
    XDefineCursor(display, window, watch);
    XMapRaised(display, window);
    CursorLook look = cursorOver(window);
    XDestroyWindow(display, window);
    XFreeCursor(display, watch);
    XSync(display, False);
    return look;
}

TEST(ServicesGuiTest, BusyCursorComesAndGoes)
{
    startMainWindowForTests();
    int eventBase = 0;
    int errorBase = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &eventBase, &errorBase)) << "the X server cannot show its cursor";
    Window window = XtWindow(toplevel);
    CursorLook watch = watchLook();
    ASSERT_GT(watch.width, 0);
    CursorLook idle = cursorOver(window);
    ASSERT_NE(idle, watch);

    setBusy(1);
    EXPECT_EQ(cursorOver(window), watch);
    setBusy(1);  // not nested by callers; a second "on" keeps the one cursor
    EXPECT_EQ(cursorOver(window), watch);
    setBusy(0);
    EXPECT_EQ(cursorOver(window), idle);
    setBusy(0);
    EXPECT_EQ(cursorOver(window), idle);
}

// The login name as a child with the given real user id sees it.
std::string userNameAs(uid_t uid)
{
    return runInChild([uid] {
        if (uid != getuid() && setresuid(uid, uid, uid) != 0)
            _exit(1);
        char *name = getUserName();
        reportFromChild(name);
        delete[] name;
        _exit(0);
    });
}

TEST(ServicesGuiTest, UserNameFromThePasswordEntryOrUnknown)
{
    struct User {
        uid_t uid;
        const char *name;
    } users[] = {{0, "root"}, {65534, "nobody"}, {54321, "UNKNOWN"}};  // 54321: no password entry
    std::string skipped;
    for (const User &user : users) {
        // Only the superuser can become another user.
        if (user.uid != getuid() && getuid() != 0)
            skipped += " " + std::string(user.name);
        else
            EXPECT_EQ(userNameAs(user.uid), user.name);
    }
    if (!skipped.empty())
        GTEST_SKIP() << "needs the superuser to become another user:" << skipped;
}

} // namespace
