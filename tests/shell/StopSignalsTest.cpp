// SIGTERM, SIGHUP and SIGINT as the program takes them, each case in a forked
// child: at once at their default outside a deferral; noted during one, then
// acted on, after what installStopSignals was handed has run; and left alone
// when the program was started ignoring them.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "shell/StopSignals.h"
#include "support/ChildProcess.h"

namespace {

// Stands in for stopping the running command.
void stopFirst()
{
    reportFromChild("stopped;");
}

struct Case {
    const char *what;
    int signal;
    bool startedIgnoring;
    void (*afterInstalling)(int signal);
    // What the child reported, then how it ended (nothing: exit status 0).
    std::string report;
};

void atOnce(int signal)
{
    raise(signal);
    reportFromChild("went on");
}

void deferredThenActedOn(int signal)
{
    deferStopSignals();
    raise(signal);
    reportFromChild("noted;");
    endOnStopSignal();
    reportFromChild("went on");
}

void deferredThenResumed(int signal)
{
    deferStopSignals();
    raise(signal);
    reportFromChild("noted;");
    resumeStopSignals();
    reportFromChild("went on");
}

void deferredWithoutSignal(int signal)
{
    deferStopSignals();
    endOnStopSignal();
    resumeStopSignals();
    reportFromChild("resumed;");
    raise(signal);
    reportFromChild("went on");
}

const Case cases[] = {
    {"SIGTERM outside a deferral", SIGTERM, false, atOnce, " [child status 15]"},
    {"SIGHUP outside a deferral", SIGHUP, false, atOnce, " [child status 1]"},
    {"SIGINT outside a deferral", SIGINT, false, atOnce, " [child status 2]"},
    {"SIGTERM during a deferral, acted on in a loop", SIGTERM, false, deferredThenActedOn,
     "noted;stopped; [child status 15]"},
    {"SIGHUP during a deferral, at its end", SIGHUP, false, deferredThenResumed, "noted;stopped; [child status 1]"},
    {"a deferral that no signal came in", SIGINT, false, deferredWithoutSignal, "resumed; [child status 2]"},
    {"SIGTERM ignored at start", SIGTERM, true, atOnce, "went on"},
    {"SIGHUP ignored at start, during a deferral", SIGHUP, true, deferredThenResumed, "noted;went on"},
};

TEST(StopSignalsTest, EachSignalEndsTheProgramAsItsDefaultWouldUnlessDeferredOrIgnored)
{
    for (const Case &c : cases) {
        std::string report = runInChild([&c] {
            // As the program may be started: the case's signal ignored, the
            // others at their defaults.
            for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
                struct sigaction disposition = {};
                disposition.sa_handler = signal == c.signal && c.startedIgnoring ? SIG_IGN : SIG_DFL;
                sigaction(signal, &disposition, nullptr);
            }
            if (installStopSignals(stopFirst) != 0)
                exit(9);
            c.afterInstalling(c.signal);
            _exit(0);
        });
        EXPECT_EQ(report, c.report) << c.what;
    }
}

} // namespace
