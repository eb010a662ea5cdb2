// How the program ends when its window goes or its display cannot be had,
// each in a forked child that opens its own connection.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "shell/EventLoop.h"
#include "shell/Startup.h"
#include "shell/globals.h"
#include "support/ChildProcess.h"
#include "support/DialogTestSupport.h"
#include "support/GuiTestSupport.h"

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
