#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "commands/ProcessRunner.h"

namespace {

struct SplitCase {
    const char *name;
    const char *line;
    std::vector<std::string> words;
};

// Splits a copy of line with an array of size entries, placed inside a larger
// one whose guard entries must stay untouched; returns the stored words.
std::vector<std::string> split(const std::string &line, int size, int *count)
{
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    char guard;
    std::vector<char *> argv((size_t) size + 4, &guard);
    *count = splitCommandLine(text.data(), argv.data() + 2, size);
    EXPECT_EQ(argv[0], &guard);
    EXPECT_EQ(argv[1], &guard);
    EXPECT_EQ(argv[(size_t) size + 2], &guard) << "stored past the array";
    EXPECT_EQ(argv[(size_t) size + 3], &guard);
    std::vector<std::string> words;
    int i = 2;
    for (; i < size + 2 && argv[(size_t) i] != nullptr; i++) {
        EXPECT_NE(argv[(size_t) i], &guard);
        // Every word points into the text it was split from.
        EXPECT_GE(argv[(size_t) i], text.data());
        EXPECT_LT(argv[(size_t) i], text.data() + text.size());
        words.push_back(argv[(size_t) i]);
    }
    EXPECT_LT(i, size + 2) << "no terminating NULL";
    return words;
}

class SplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitterTest, SplitsIntoWords)
{
    const SplitCase &c = GetParam();
    int count = -1;
    std::vector<std::string> words = split(c.line, 1024, &count);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(count, (int) c.words.size());
}

const SplitCase splitCases[] = {
    {"Empty", "", {}},
    {"OnlyBlanks", "    ", {}},
    {"OneWord", "ls", {"ls"}},
    {"OuterBlanksDropped", "   ls  -l   ", {"ls", "-l"}},
    {"BlankRunsCollapse", "a  b   c", {"a", "b", "c"}},
    {"TabIsNoSeparator", "a\tb c", {"a\tb", "c"}},
    {"QuotedBlanks", "cat \"my file\"", {"cat", "my file"}},
    {"QuotedBlankRunsKept", "cat \"a  b\" \" lead\" \"trail  \"", {"cat", "a  b", " lead", "trail  "}},
    {"QuotesJoinParts", "x\"a b\"y\"c\"", {"xa byc"}},
    {"EmptyQuotedWord", "echo \"\" end", {"echo", "", "end"}},
    {"EmptyQuotedWordLast", "echo \"\"", {"echo", ""}},
    {"EscapesInsideQuotes", "\"\\\"\\\\\\$\\`\"", {"\"\\$`"}},
    {"EscapedQuoteDoesNotClose", "\"a\\\" b\" c", {"a\" b", "c"}},
    {"OtherBackslashStays", "\"a\\nb\\ c\"", {"a\\nb\\ c"}},
    {"BackslashOutsideQuotesStays", "a\\\"b c\"", {"a\\b c"}},
    {"BackslashAtEndOfOpenGroup", "\"ab\\", {"ab\\"}},
    {"UnclosedQuoteKeepsRest", "rm \"a  b", {"rm", "a  b"}},
    {"UnclosedQuoteAlone", "\"", {""}},
    {"SingleQuotesAreText", "'a b'", {"'a", "b'"}},
    {"MacroQuotedName", "cp -Rf \"we\\$ird \\\"name\\\"\" \"/tmp/x y\"", {"cp", "-Rf", "we$ird \"name\"", "/tmp/x y"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, SplitterTest, ::testing::ValuesIn(splitCases),
                         [](const ::testing::TestParamInfo<SplitCase> &info) { return info.param.name; });

std::string wordsLine(int count)
{
    std::string line;
    for (int i = 0; i < count; i++)
        line += "w" + std::to_string(i) + " ";
    return line;
}

TEST(SplitterCapacityTest, FillsTheArrayExactlyAndNeverPastIt)
{
    struct Capacity {
        int size;
        int words;
    };
    for (Capacity c : {Capacity{1024, 1023}, Capacity{1024, 1024}, Capacity{1024, 3000}, Capacity{16, 15},
                       Capacity{16, 16}, Capacity{16, 40}, Capacity{1, 3}}) {
        SCOPED_TRACE(std::to_string(c.size) + " entries, " + std::to_string(c.words) + " words");
        int count = -1;
        std::vector<std::string> words = split(wordsLine(c.words), c.size, &count);
        EXPECT_EQ(count, c.words);
        int stored = c.words < c.size - 1 ? c.words : c.size - 1;
        ASSERT_EQ((int) words.size(), stored);
        for (int i = 0; i < stored; i++)
            EXPECT_EQ(words[(size_t) i], "w" + std::to_string(i));
    }
}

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
