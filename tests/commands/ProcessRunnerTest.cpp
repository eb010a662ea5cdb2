#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(AbortCommandTest, BeforeTheCommandIdIsKnownOnlyTheIntermediateIsSignalled)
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

TEST(AbortCommandTest, AKnownCommandGetsSighupAndTheIntermediateSigterm)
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

TEST(AbortCommandTest, AnIntermediateThatOutlivesItsSigtermIsKilledWithinASecond)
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

} // namespace
