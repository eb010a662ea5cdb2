// SYNC of a command that writes 16 MB to its standard output, against the
// same text appended to the view's XmText directly, in one run.
//
//   build-dir/bench/SyncBench            (starts its own Xvfb without DISPLAY)
//
// The summary lines at the end give the ratio SYNC / direct (bound: 1.5):
// the median of pairs run in turn, and the ratio of the separate means.

#include <benchmark/benchmark.h>

#include <Xm/Text.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "SyncXvfb.h"
#include "commands/CommandEntry.h"
#include "commands/ProcessRunner.h"
#include "shell/MainWindow.h"
#include "shell/globals.h"

namespace {

const size_t outputSize = 16u << 20;

std::string textFile;
std::string text;
double syncSeconds = 0;
double directSeconds = 0;
double directPiecesSeconds = 0;

// Minor page faults of this process so far: after a fork, every page that
// both processes still share costs one when this process writes to it.
long minorFaults()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// An empty view that shows, as after SYNC's first piece of output.
void emptyShowingView()
{
    outputView.open(True);
    outputView.append((char *) "");
    flushDisplay();
}

// One fill of the (emptied) view, timed until the display has caught up.
template <typename Fill>
double timeFill(Fill fill)
{
    auto start = std::chrono::steady_clock::now();
    fill();
    flushDisplay();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration empties the showing view untimed, then times one fill;
// returns the mean seconds per iteration.
template <typename Fill>
double timeFills(benchmark::State &state, Fill fill)
{
    double total = 0;
    long faults = minorFaults();
    for (auto _ : state) {
        state.PauseTiming();
        emptyShowingView();
        state.ResumeTiming();
        total += timeFill(fill);
    }
    state.counters["faults"] = (double) (minorFaults() - faults) / (double) state.iterations();
    return total / (double) state.iterations();
}

void replaceDirect()
{
    XmTextReplace(outputView.text, 0, 0, (char *) text.c_str());
}

// SYNC of a command that writes the text, checked to have delivered all of it.
struct SyncFill {
    benchmark::State &state;
    std::string line = "cat \"" + textFile + "\"";
    CommandEntry entry{"Bench", cmdSync, 0, line.c_str(), nullptr};

    explicit SyncFill(benchmark::State &s) : state(s) {}
    void operator()()
    {
        if (entry.invoke(nullptr) != 0 || (size_t) outputView.textLength != text.size())
            state.SkipWithError("SYNC did not deliver the whole text");
    }
};

void BM_SyncIntoView(benchmark::State &state)
{
    SyncFill sync(state);
    syncSeconds = timeFills(state, [&sync]() { sync(); });
    state.SetBytesProcessed((int64_t) (state.iterations() * text.size()));
}

void BM_XmTextReplaceDirect(benchmark::State &state)
{
    directSeconds = timeFills(state, replaceDirect);
    state.SetBytesProcessed((int64_t) (state.iterations() * text.size()));
}

// The same in pieces: of 2047 bytes, as the loops read them, and larger.
void BM_XmTextReplaceDirectPieces(benchmark::State &state)
{
    size_t pieceSize = (size_t) state.range(0);
    double seconds = timeFills(state, [pieceSize]() {
        XmTextPosition end = 0;
        for (size_t at = 0; at < text.size(); at += pieceSize) {
            std::string piece = text.substr(at, pieceSize);
            XmTextReplace(outputView.text, end, end, (char *) piece.c_str());
            end += (XmTextPosition) piece.size();
        }
    });
    if (pieceSize == 2047)
        directPiecesSeconds = seconds;
    state.SetBytesProcessed((int64_t) (state.iterations() * text.size()));
}

// SYNC and the direct call in turn, so that whatever else the machine does
// weighs on both alike; the ratio of each pair, and their median.
double pairedMedianRatio = 0;

void BM_SyncAgainstDirectPaired(benchmark::State &state)
{
    SyncFill sync(state);
    std::vector<double> ratios;
    for (auto _ : state) {
        emptyShowingView();
        double direct = timeFill(replaceDirect);
        emptyShowingView();
        ratios.push_back(timeFill([&sync]() { sync(); }) / direct);
    }
    std::sort(ratios.begin(), ratios.end());
    pairedMedianRatio = ratios[ratios.size() / 2];
    state.counters["median_ratio"] = pairedMedianRatio;
    state.counters["worst_ratio"] = ratios.back();
}

// The fixed cost of SYNC: dialog, two processes, status pipe, no output.
void BM_SyncNoOutput(benchmark::State &state)
{
    CommandEntry entry("Bench", cmdSync, 0, "true", nullptr);
    for (auto _ : state) {
        if (entry.invoke(nullptr) != 0)
            state.SkipWithError("SYNC of true failed");
        flushDisplay();
    }
}

BENCHMARK(BM_XmTextReplaceDirect)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_XmTextReplaceDirectPieces)
    ->Arg(2047)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_SyncIntoView)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_SyncAgainstDirectPaired)->Unit(benchmark::kMillisecond)->Iterations(11)->UseRealTime();
BENCHMARK(BM_SyncNoOutput)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void makeText()
{
    char name[] = "/tmp/telvo-syncbench-XXXXXX";
    int fd = mkstemp(name);
    if (fd == -1) {
        perror("mkstemp");
        exit(1);
    }
    textFile = name;
    text.reserve(outputSize + 64);
    for (long line = 0; text.size() < outputSize; line++)
        text += "output line " + std::to_string(line) + " of a command that writes a lot\n";
    text.resize(outputSize);
    if (write(fd, text.data(), text.size()) != (ssize_t) text.size()) {
        perror("write");
        exit(1);
    }
    close(fd);
}

} // namespace

int main(int argc, char **argv)
{
    startBenchmarkToolkit(&argc, argv);
    createMainWindow();
    makeText();
    benchmark::RunSpecifiedBenchmarks();
    unlink(textFile.c_str());
    if (pairedMedianRatio > 0)
        printf("SYNC / direct XmTextReplace (one call), median of pairs run in turn: %.2f\n",
               pairedMedianRatio);
    if (syncSeconds > 0 && directSeconds > 0)
        printf("SYNC / direct XmTextReplace (one call): %.2f; SYNC / direct in 2047-byte pieces: %.2f\n",
               syncSeconds / directSeconds, syncSeconds / directPiecesSeconds);
    benchmark::Shutdown();
    return 0;
}
