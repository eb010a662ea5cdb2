// The log keeper, with processes standing in for the program, a program it
// started in the background and the terminal: while the program lives the
// keeper leaves the log pipe to it; once the program has ended, what the
// background program writes reaches the terminal, without SIGPIPE, and the
// keeper ends when the last writer has.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/LogKeeper.h"

namespace {

// Reads from fd until it has seen want, its end, or 10 s without data.
std::string readUntil(int fd, const std::string &want)
{
    std::string got;
    char buffer[256];
    while (got.find(want) == std::string::npos) {
        struct pollfd polled = {fd, POLLIN, 0};
        if (poll(&polled, 1, 10000) <= 0)
            break;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, (size_t) n);
    }
    return got;
}

// 1 once fd reports its end (every writer gone) within 10 s.
int endsWithin10s(int fd)
{
    char buffer[256];
    for (;;) {
        struct pollfd polled = {fd, POLLIN, 0};
        if (poll(&polled, 1, 10000) <= 0)
            return 0;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0)
            return 1;
        if (n < 0)
            return 0;
    }
}

void writeText(int fd, const char *text)
{
    ssize_t ignored = write(fd, text, strlen(text));
    (void) ignored;
}

// One byte from fd, waiting for it: a go from the test.
void waitForGo(int fd)
{
    char byte;
    while (read(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

class LogKeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pipe2(log, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(terminal, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(mayEnd), 0);
    }
    void TearDown() override
    {
        for (int *pair : {log, terminal, report, go, mayEnd})
            for (int i = 0; i < 2; i++)
                if (pair[i] >= 0)
                    close(pair[i]);
    }
    static void closeBoth(int *pair)
    {
        close(pair[0]);
        close(pair[1]);
        pair[0] = pair[1] = -1;
    }

    // The program: starts the keeper on the log pipe and the terminal, then
    // a background program that writes to the log pipe after the go and
    // ends after the next. It never execs, as the synchronous runner's
    // intermediate process does not, and so lets go of the keeper's pipe
    // itself. The program then ends; its id is returned.
    pid_t startProgram()
    {
        pid_t program = fork();
        if (program != 0)
            return program;
        if (startLogKeeper(log[0], terminal[1]) != 0)
            _exit(10);
        // The keeper is nobody's child of ours.
        if (waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD)
            _exit(11);
        // While we live, the log pipe is ours alone to read.
        writeText(log[1], "while the program lives\n");
        if (readUntil(log[0], "\n") != "while the program lives\n")
            _exit(12);
        if (fork() == 0) {
            releaseLogKeeper();
            // A background program holds neither the terminal nor the log's read end.
            close(terminal[0]);
            close(terminal[1]);
            close(log[0]);
            dup2(log[1], 2);
            writeText(report[1], "started;");
            waitForGo(go[0]);
            writeText(2, "note after the end\n");
            writeText(report[1], "wrote;");
            waitForGo(mayEnd[0]);
            _exit(0);
        }
        _exit(0);
    }

    int log[2] = {-1, -1};
    int terminal[2] = {-1, -1};
    int report[2] = {-1, -1};
    int go[2] = {-1, -1};
    int mayEnd[2] = {-1, -1};
};

} // namespace

TEST_F(LogKeeperTest, AfterTheProgramHasEndedTheBackgroundProgramWritesToTheTerminal)
{
    pid_t program = startProgram();
    ASSERT_GT(program, 0);
    int status = -1;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "program status " << status;
    // Only the keeper and the background program hold these now: the
    // keeper is the log pipe's only reader.
    close(terminal[1]);
    terminal[1] = -1;
    closeBoth(log);
    close(report[1]);
    report[1] = -1;
    EXPECT_EQ(readUntil(report[0], "started;"), "started;");
    writeText(go[1], "g");
    EXPECT_EQ(readUntil(report[0], "wrote;"), "wrote;") << "the background program died writing";
    EXPECT_EQ(readUntil(terminal[0], "\n"), "note after the end\n");
    // The writer still lives, and holds our end of the keeper's pipe no more
    // (releaseLogKeeper): the note came while it lived. The keeper ends with
    // its last writer.
    writeText(mayEnd[1], "e");
    EXPECT_EQ(endsWithin10s(terminal[0]), 1);
}

// Where close_range is refused, the keeper closes descriptors one by one:
// afterwards exactly the standard three and the two kept are open, wherever
// the kept ones stand among the others.
namespace {

struct KeptPair {
    int first;
    int second;
};

class LogKeeperTest_OneByOne : public ::testing::TestWithParam<KeptPair> {};

const int opened[] = {3, 5, 9, 10, 11, 64, 300};
const int lastChecked = 400;

// In a child, which may lose its descriptors: 0 when exactly the expected
// ones are open afterwards, else 1 + the first descriptor that is not as
// expected (at most lastChecked).
int openAfterwardsAsExpected(int first, int second)
{
    pid_t child = fork();
    if (child == 0) {
        for (int fd : opened) {
            int nothing = open("/dev/null", O_RDONLY);
            if (nothing < 0 || (nothing != fd && dup2(nothing, fd) != fd))
                _exit(255);
            if (nothing != fd)
                close(nothing);
        }
        for (int fd = 0; fd <= 2; fd++)
            if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", O_RDONLY) != fd)
                _exit(255);
        closeAllButOneByOne(first, second);
        for (int fd = 0; fd <= lastChecked; fd++) {
            bool expected = fd <= 2 || fd == first || fd == second;
            bool open = fcntl(fd, F_GETFD) >= 0;
            if (open != expected)
                _exit(fd % 250 + 1);
        }
        _exit(0);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST_P(LogKeeperTest_OneByOne, KeepsOnlyTheStandardThreeAndTheTwoGiven)
{
    EXPECT_EQ(openAfterwardsAsExpected(GetParam().first, GetParam().second), 0)
        << "0: as expected; 255: the fixture failed; else 1 + the first descriptor open or closed wrongly";
}

INSTANTIATE_TEST_SUITE_P(Places, LogKeeperTest_OneByOne,
                         ::testing::Values(KeptPair{9, 11}, KeptPair{11, 9}, KeptPair{3, 300},
                                           KeptPair{300, 64}, KeptPair{10, 5}));
