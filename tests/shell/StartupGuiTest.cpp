// How the program ends when its window goes or its display cannot be had,
// each in a forked child that opens its own connection.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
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

} // namespace
