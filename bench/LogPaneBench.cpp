// The log pane's intake of progress written with carriage returns (no line
// end at all), against the same bytes in lines, through appendLog in the
// pieces the loops hand it: 2047 bytes from the main loop, 1 MiB from the
// working dialog's and the shell wait's drains. 2 MB as a user writes it in
// one go, 20 MB as a flood that crosses the pane's bound several times.
//
//   build-dir/bench/LogPaneBench         (starts its own Xvfb without DISPLAY)
//
// The summary lines at the end give the ratio without / with line ends, the
// median of pairs run in turn. In the main loop's pieces its bound is 3, and
// a run beyond it fails. In the drains' pieces it stays near XmText's own
// ratio for one insertion of the whole text (BM_XmTextReplaceOnce, about 3),
// a floor that no order of insertions goes below: reported, not bounded.

#include <benchmark/benchmark.h>

#include <Xm/Text.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "SyncXvfb.h"
#include "shell/EventLoop.h"
#include "shell/MainWindow.h"
#include "shell/Services.h"
#include "shell/globals.h"
#include "util/PipeSize.h"

namespace {

const int64_t userCase = 2000000;
const int64_t flood = 20000000;
const double ratioBound = 3;

// What `yes "progress 12345 of 99999 " | head -c size` writes, its line ends
// kept or turned into carriage returns.
const std::string &progressText(bool lineEnds, size_t size)
{
    static std::map<std::pair<bool, size_t>, std::string> made;
    std::string &text = made[{lineEnds, size}];
    if (text.empty()) {
        std::string line = std::string("progress 12345 of 99999 ") + (lineEnds ? '\n' : '\r');
        text.reserve(size + line.size());
        while (text.size() < size)
            text += line;
        text.resize(size);
    }
    return text;
}

void emptyPane()
{
    XmTextReplace(logText, 0, logLength, (char *) "");
    logLength = 0;
    flushDisplay();
}

// One intake of the text into the (emptied) pane, in pieces as a loop hands
// them over, with the toolkit's pending work done between pieces as in the
// main loop's passes; timed until the pane shows the text's end and the
// display has caught up. What the pane holds back at the end goes in as the
// first idle pass after its quiet time would put it: the cost, not that wait.
double timeIntake(const std::string &text, size_t pieceSize)
{
    std::vector<char> piece(pieceSize + 1);
    auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < text.size(); at += pieceSize) {
        size_t n = std::min(pieceSize, text.size() - at);
        memcpy(piece.data(), text.data() + at, n);
        piece[n] = '\0';
        appendLog(piece.data());
        dispatchPending();
    }
    flushLog();
    flushDisplay();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pane holds the newest bytes fed, carriage returns and all: all of them,
// or as many as it keeps.
bool paneHolds(const std::string &text)
{
    char *value = XmTextGetString(logText);
    size_t n = value != nullptr ? strlen(value) : 0;
    bool same = value != nullptr && n == (size_t) logLength && n <= text.size() &&
                text.compare(text.size() - n, n, value) == 0 &&
                (n == text.size() || (n >= logTextKeep - logLineSearch && n <= logTextLimit));
    XtFree(value);
    return same;
}

// Arguments: line ends (1) or carriage returns (0), piece size.
void BM_LogIntake(benchmark::State &state)
{
    const std::string &text = progressText(state.range(0) != 0, userCase);
    size_t pieceSize = (size_t) state.range(1);
    for (auto _ : state) {
        state.PauseTiming();
        emptyPane();
        state.ResumeTiming();
        state.SetIterationTime(timeIntake(text, pieceSize));
    }
    if (!paneHolds(text))
        state.SkipWithError("the pane does not hold the bytes fed");
    state.SetBytesProcessed((int64_t) (state.iterations() * text.size()));
}

// XmText's own cost for the whole text in one XmTextReplace into the empty
// pane; argument: line ends (1) or carriage returns (0).
void BM_XmTextReplaceOnce(benchmark::State &state)
{
    const std::string &text = progressText(state.range(0) != 0, userCase);
    for (auto _ : state) {
        state.PauseTiming();
        emptyPane();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        XmTextReplace(logText, 0, 0, (char *) text.c_str());
        flushDisplay();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        logLength = (int) text.size();
    }
    if (!paneHolds(text))
        state.SkipWithError("the pane does not hold the text");
    state.SetBytesProcessed((int64_t) (state.iterations() * text.size()));
}

std::vector<std::string> summaries;
bool beyondBound = false;

// Without and with line ends in turn, so that whatever else the machine does
// weighs on both alike; the ratio of each pair, and their median. Arguments:
// piece size, text size.
void BM_LogIntakeWithoutAgainstWithLineEnds(benchmark::State &state)
{
    size_t pieceSize = (size_t) state.range(0);
    size_t size = (size_t) state.range(1);
    const std::string &lines = progressText(true, size);
    const std::string &progress = progressText(false, size);
    std::vector<double> ratios;
    bool holds = true;
    for (auto _ : state) {
        emptyPane();
        double with = timeIntake(lines, pieceSize);
        holds = holds && paneHolds(lines);
        emptyPane();
        double without = timeIntake(progress, pieceSize);
        holds = holds && paneHolds(progress);
        state.SetIterationTime(without);
        ratios.push_back(without / with);
    }
    std::sort(ratios.begin(), ratios.end());
    double median = ratios[ratios.size() / 2];
    state.counters["median_ratio"] = median;
    state.counters["worst_ratio"] = ratios.back();

    bool bounded = pieceSize == pipePieceSize;
    char line[200];
    snprintf(line, sizeof line, "%zu bytes without / with line ends, in %zu-byte pieces, median of pairs: %.2f%s",
             size, pieceSize, median, bounded ? " (bound 3)" : "");
    summaries.push_back(line);
    if (!holds) {
        state.SkipWithError("the pane does not hold the bytes fed");
        beyondBound = true;
    } else if (bounded && median > ratioBound) {
        state.SkipWithError("text without line ends costs more than 3 times the same text in lines");
        beyondBound = true;
    }
}

BENCHMARK(BM_LogIntake)
    ->Args({1, (int64_t) pipePieceSize})
    ->Args({0, (int64_t) pipePieceSize})
    ->Args({1, 1 << 20})
    ->Args({0, 1 << 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK(BM_XmTextReplaceOnce)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_LogIntakeWithoutAgainstWithLineEnds)
    ->Args({(int64_t) pipePieceSize, userCase})
    ->Args({(int64_t) pipePieceSize, flood})
    ->Args({1 << 20, userCase})
    ->Args({1 << 20, flood})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7)
    ->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    startBenchmarkToolkit(&argc, argv);
    createMainWindow();
    flushDisplay();
    benchmark::RunSpecifiedBenchmarks();
    for (const std::string &line : summaries)
        printf("%s\n", line.c_str());
    benchmark::Shutdown();
    if (beyondBound)
        fprintf(stderr, "LogPaneBench: the log pane's intake is beyond its bound\n");
    return beyondBound ? 1 : 0;
}
