// How the program ends when its window goes or its display cannot be had,
// each in a forked child that opens its own connection.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <Xm/MessageB.h>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "commands/ProcessRunner.h"
#include "shell/EventLoop.h"
#include "shell/Startup.h"
#include "shell/globals.h"
#include "support/ChildProcess.h"
#include "support/CommandTestSupport.h"
#include "support/DialogTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/TempDir.h"
#include "support/TestData.h"

namespace {

TEST(StartupGuiTest, WindowManagerCloseEndsTheProgramWithStatusZero)
{
    std::string report = runInChild([] {
        startMainWindowForTests();
        reportFromChild("window up");
        sendWindowManagerClose(toplevel);
        processEvents(nullptr);
        reportFromChild(", loop returned");
    });
    EXPECT_EQ(report, "window up");
}

TEST(StartupGuiTest, DisplayThatCannotBeOpenedIsReportedOnTheTerminal)
{
    std::string report = runInChild([] {
        // What the program was started with stays the terminal's.
        dup2(childReportFd(), 2);
        setenv("DISPLAY", "127.0.0.1:97", 1);
        if (setUpLogPipe() != 0)
            exit(5);
        static char name[] = "telvo";
        static char *argv[] = {name, nullptr};
        int argc = 1;
        int result = initToolkit(&argc, argv);
        exit(10 + result);
    });
    EXPECT_NE(report.find("Error: Can't open display: 127.0.0.1:97\n"), std::string::npos) << report;
    EXPECT_NE(report.find("[child status 256]"), std::string::npos) << report;  // exit status 1
}

// After the panels: the banner in the status line, the "running on" line in
// the log and, for the superuser alone, a warning that holds the start until
// OK. What a child whose real user id is uid sees: the warning's title and
// text (or "no warning"), the status line (while the warning shows) and the
// log, a line each.
std::string welcomeAs(uid_t uid)
{
    return runInChild([uid] {
        startMainWindowForTests();
        // The display stays open across the change of user.
        if (uid != getuid() && setresuid(uid, uid, uid) != 0)
            _exit(1);
        std::string warning = "no warning";
        std::string status;
        std::function<void()> answerWarning = [&warning, &status, &answerWarning] {
            Widget dialog = findWidget("*CDWarning");
            if (dialog == nullptr) {
                runLater(20, answerWarning);
                return;
            }
            char *title = nullptr;
            XtVaGetValues(XtParent(dialog), XmNtitle, &title, nullptr);
            XmString message = nullptr;
            XtVaGetValues(dialog, XmNmessageString, &message, nullptr);
            warning = std::string(title != nullptr ? title : "") + ": " + plainText(message);
            status = plainText(statusLabel, XmNlabelString);
            XmStringFree(message);
            pressButton(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
        };
        runLater(20, answerWarning);
        size_t logBefore = logContents().size();
        welcomeUser();
        if (status.empty())
            status = plainText(statusLabel, XmNlabelString);
        std::string text = warning + "\n" + status + "\n" + logContents().substr(logBefore);
        reportFromChild(text.c_str());
        _exit(0);
    });
}

// The banner, the system and the warning (or "no warning") that a child of
// real user id uid sees.
void expectWelcome(uid_t uid, const std::string &warning)
{
    struct utsname system;
    ASSERT_EQ(uname(&system), 0);
    const std::string banner = "Wellcome to Telvo V0.82 - ";
    const std::string stamp = "  -  Nov 24 1996 - 15:05:10";
    std::string report = welcomeAs(uid);
    size_t first = report.find('\n');
    size_t second = first == std::string::npos ? first : report.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos) << report;
    EXPECT_EQ(report.substr(0, first), warning);
    std::string status = report.substr(first + 1, second - first - 1);
    EXPECT_EQ(status.substr(0, banner.size()), banner);
    ASSERT_GT(status.size(), banner.size() + stamp.size()) << "a notice stands between the two";
    EXPECT_EQ(status.substr(status.size() - stamp.size()), stamp);
    EXPECT_EQ(report.substr(second + 1), std::string("Telvo running on ") + system.nodename + " (" + system.machine +
                                             "-" + system.sysname + "-" + system.release + ")\n");
}

TEST(StartupGuiTest, WelcomeShowsTheBannerTheSystemAndWarnsTheSuperuser)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs the superuser";
    expectWelcome(0, "Warning: Attention, you are SUPERUSER");
}

// The ordinary user is nobody when the superuser runs the tests.
TEST(StartupGuiTest, WelcomeShowsTheBannerAndTheSystemToAnOrdinaryUserWithoutWarning)
{
    expectWelcome(getuid() == 0 ? 65534 : getuid(), "no warning");
}

// Gone, or a zombie that its new parent has not reaped yet.
bool processEnded(pid_t pid)
{
    std::string stat = fileContent("/proc/" + std::to_string(pid) + "/stat");
    size_t end = stat.rfind(')');
    return end == std::string::npos || stat.compare(end + 2, 1, "Z") == 0;
}

TEST(StartupGuiTest, WindowManagerCloseDuringSyncStopsTheCommandThenEndsWithStatusZero)
{
    TempDir dir;
    const std::string pidFile = dir.file("pid");
    const std::string line = "sh -c \"echo \\$\\$ > " + pidFile + "; exec sleep 30\"";
    std::string report = runInChild([&] {
        startMainWindowForTests();
        reportFromChild("window up");
        // The report pipe ends here, so that only this process's end is awaited.
        close(childReportFd());
        runLater(0, [&] {
            runEventsUntil([&] { return fileContent(pidFile).size() > 1; }, 20000);
            // A later pass of the working dialog, which has read the command's id by then.
            runLater(100, [] { sendWindowManagerClose(toplevel); });
        });
        invokeCommand(cmdSync, line.c_str());
        exit(7);
    });
    EXPECT_EQ(report, "window up");
    pid_t command = atoi(fileContent(pidFile).c_str());
    ASSERT_GT(command, 0);
    bool ended = false;
    for (int i = 0; i < 100 && !(ended = processEnded(command)); i++)
        usleep(50000);
    EXPECT_TRUE(ended) << "the command still runs";
}

// A display that goes away, or refuses a request, is reported on the standard
// error the program was started with: the log pipe has no reader any more.
TEST(StartupGuiTest, ALostOrFailingDisplayIsReportedOnTheTerminal)
{
    const std::string name = getenv("DISPLAY");
    struct Case {
        const char *what;
        void (*provoke)();
        std::string message;
    } cases[] = {
        {"connection lost", [] { shutdown(ConnectionNumber(display), SHUT_RDWR); },
         "Telvo: the connection to the X server of display \"" + name + "\" was lost.\n"},
        {"request refused", [] { XMapWindow(display, (Window) XAllocID(display)); },
         "Telvo: the X server of display \"" + name + "\" refused request 8.0: BadWindow (invalid Window parameter).\n"},
    };
    for (const Case &c : cases) {
        std::string report = runInChild([&] {
            dup2(childReportFd(), 2);
            startMainWindowForTests();
            c.provoke();
            processEvents(nullptr);
        });
        EXPECT_EQ(report, c.message + " [child status 256]") << c.what;  // exit status 1
    }
}

} // namespace
