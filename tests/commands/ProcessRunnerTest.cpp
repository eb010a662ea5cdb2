#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "commands/ProcessRunner.h"

namespace {

// A child that reports on a pipe which of SIGHUP and SIGTERM reached it.
struct SignalRecorder {
    pid_t pid;
    int reportFd;
};

int recorderReportFd = -1;

void recordSignal(int signal)
{
    char number = (char) signal;
    ssize_t ignored = write(recorderReportFd, &number, 1);
    (void) ignored;
    _exit(0);
}

SignalRecorder startRecorder()
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        recorderReportFd = fds[1];
        struct sigaction action = {};
        action.sa_handler = recordSignal;
        sigaction(SIGHUP, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        char ready = 'r';
        if (write(fds[1], &ready, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(fds[1]);
    char ready = 0;
    EXPECT_EQ(read(fds[0], &ready, 1), 1);
    EXPECT_EQ(ready, 'r');
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    return SignalRecorder{pid, fds[0]};
}

// The signal that reached the recorder, 0 when none did.
int signalOf(const SignalRecorder &recorder, bool wait)
{
    if (wait)
        fcntl(recorder.reportFd, F_SETFL, 0);
    char number = 0;
    return read(recorder.reportFd, &number, 1) == 1 ? number : 0;
}

void finish(const SignalRecorder &recorder)
{
    kill(recorder.pid, SIGKILL);
    waitpid(recorder.pid, nullptr, 0);
    close(recorder.reportFd);
}

TEST(ProcessRunnerTest, BeforeTheCommandIdIsKnownOnlyTheIntermediateIsSignalled)
{
    SignalRecorder intermediate = startRecorder();
    SignalRecorder command = startRecorder();
    abortCommand(0, intermediate.pid);
    EXPECT_EQ(signalOf(intermediate, true), SIGTERM);
    // abortCommand has waited for it: it is no longer our child.
    EXPECT_EQ(waitpid(intermediate.pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(signalOf(command, false), 0);
    close(intermediate.reportFd);
    finish(command);
}

TEST(ProcessRunnerTest, AKnownCommandGetsSighupAndTheIntermediateSigterm)
{
    SignalRecorder intermediate = startRecorder();
    SignalRecorder command = startRecorder();
    abortCommand(command.pid, intermediate.pid);
    EXPECT_EQ(signalOf(command, true), SIGHUP);
    EXPECT_EQ(signalOf(intermediate, true), SIGTERM);
    EXPECT_EQ(waitpid(intermediate.pid, nullptr, WNOHANG), -1);
    close(intermediate.reportFd);
    finish(command);
}

TEST(ProcessRunnerTest, AnIntermediateThatOutlivesItsSigtermIsKilledWithinASecond)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t stubborn = fork();
    if (stubborn == 0) {
        signal(SIGTERM, SIG_IGN);
        // Ends by itself at last, so that a failing run does not hang.
        alarm(20);
        close(ready[0]);
        if (write(ready[1], "r", 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char ignored;
    ASSERT_EQ(read(ready[0], &ignored, 1), 1);
    close(ready[0]);
    auto start = std::chrono::steady_clock::now();
    abortCommand(0, stubborn);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(waitpid(stubborn, nullptr, WNOHANG), -1) << "abortCommand has collected it";
}

// What a command started, at every depth, is hung up with it: a chain of
// four processes, each the child of the one before, reports its SIGHUP on
// one pipe.
TEST(ProcessRunnerTest, EveryProcessBelowTheCommandIsHungUp)
{
    const int depth = 4;
    int reports[2], ready[2];
    ASSERT_EQ(pipe(reports), 0);
    ASSERT_EQ(pipe(ready), 0);
    pid_t command = fork();
    if (command == 0) {
        close(reports[0]);
        close(ready[0]);
        recorderReportFd = reports[1];
        struct sigaction action = {};
        action.sa_handler = recordSignal;
        sigaction(SIGHUP, &action, nullptr);
        for (int level = 1; level < depth; level++)
            if (fork() != 0)
                break;
        alarm(20);
        if (write(ready[1], "r", 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(reports[1]);
    close(ready[1]);
    char ignored[depth];
    size_t got = 0;
    for (ssize_t n; got < sizeof ignored && (n = read(ready[0], ignored + got, sizeof ignored - got)) > 0;)
        got += (size_t) n;
    ASSERT_EQ(got, sizeof ignored) << "every level is ready";
    close(ready[0]);
    abortCommand(command, 0);
    std::vector<char> signals;
    char number;
    while (signals.size() < (size_t) depth && read(reports[0], &number, 1) == 1)
        signals.push_back(number);
    EXPECT_EQ(signals, std::vector<char>(depth, (char) SIGHUP));
    waitpid(command, nullptr, 0);
    close(reports[0]);
}

// An intermediate process that ignores SIGTERM: the end it reports on a pipe
// when it ends by itself endMs after the SIGTERM ("T" then "E"), and how long
// abortCommand took.
struct GraceRun {
    std::string reported;
    double ms;
};

GraceRun abortAfter(int endMs)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t stubborn = fork();
    if (stubborn == 0) {
        close(fds[0]);
        recorderReportFd = fds[1];
        struct sigaction action = {};
        action.sa_handler = [](int) {
            ssize_t ignored = write(recorderReportFd, "T", 1);
            (void) ignored;
        };
        sigaction(SIGTERM, &action, nullptr);
        // Held until sigsuspend waits, so that an early SIGTERM is not missed.
        sigset_t term, none;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigprocmask(SIG_BLOCK, &term, &none);
        alarm(20);
        if (write(fds[1], "r", 1) != 1)
            _exit(1);
        sigsuspend(&none);
        usleep((useconds_t) endMs * 1000);
        ssize_t ignored = write(fds[1], "E", 1);
        (void) ignored;
        _exit(0);
    }
    close(fds[1]);
    char ready = 0;
    EXPECT_EQ(read(fds[0], &ready, 1), 1);
    auto start = std::chrono::steady_clock::now();
    abortCommand(0, stubborn);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::string reported;
    char c;
    while (read(fds[0], &c, 1) == 1)
        reported += c;
    close(fds[0]);
    EXPECT_EQ(waitpid(stubborn, nullptr, WNOHANG), -1) << "abortCommand has collected it";
    return GraceRun{reported, ms};
}

// The grace between SIGTERM and SIGKILL is 500 ms: an intermediate that ends
// within it ends by itself, one that outlives it is killed once it is over.
TEST(ProcessRunnerTest, TheGraceBeforeSigkillIsHalfASecond)
{
    GraceRun within = abortAfter(300);
    EXPECT_EQ(within.reported, "TE") << "ended by itself 300 ms after SIGTERM";
    EXPECT_LT(within.ms, 500.0);
    GraceRun beyond = abortAfter(10000);
    EXPECT_EQ(beyond.reported, "T") << "killed before it ended by itself";
    // The wait counts whole milliseconds of the monotonic clock, the clock
    // of steady_clock: it is over when the count has gone 500 past the one
    // it began in, which may come less than 1 ms before 500 finer ones.
    EXPECT_GT(beyond.ms, 499.0);
    EXPECT_LT(beyond.ms, 600.0);
}

} // namespace
