// How the program ends when its window goes or its display cannot be had,
// each in a forked child that opens its own connection.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/socket.h>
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

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Gone, or a zombie that its new parent has not reaped yet.
bool processEnded(pid_t pid)
{
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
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
            runEventsUntil([&] { return readFile(pidFile).size() > 1; }, 20000);
            // A later pass of the working dialog, which has read the command's id by then.
            runLater(100, [] { sendWindowManagerClose(toplevel); });
        });
        invokeCommand(cmdSync, line.c_str());
        exit(7);
    });
    EXPECT_EQ(report, "window up");
    pid_t command = atoi(readFile(pidFile).c_str());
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
