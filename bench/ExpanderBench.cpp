// "({A})" over a panel of 100,000 entries with 10,000 of them selected,
// against building the same 10,000 quoted names from an array. The macro
// must walk the panel once, so the ratio stays small; a walk from the head
// per position would cost thousands of times more.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/CommandLineQuoting.h"
#include "commands/CommandExpander.h"
#include "panels/DirEntry.h"
#include "panels/ListBox.h"
#include "shell/globals.h"

namespace {

const int panelSize = 100000;
const int selectedCount = 10000;

std::string nameOf(int i)
{
    char name[16];
    snprintf(name, sizeof name, "f%06d", i);
    return name;
}

// The panel in panel order, built by prepending from the end, as the sort
// would leave it; the positions every tenth entry.
struct Fixture {
    std::vector<int> positions;
    std::vector<std::string> names;

    Fixture()
    {
        struct stat status;
        memset(&status, 0, sizeof status);
        status.st_mode = S_IFREG | 0644;
        leftListBox.clear();
        for (int i = panelSize - 1; i >= 0; i--)
            leftListBox.insert(new DirEntry(nameOf(i).c_str(), &status));
        activeListBox = &leftListBox;
        passiveListBox = &rightListBox;
        for (int k = 0; k < selectedCount; k++) {
            int index = k * (panelSize / selectedCount) + 5;
            positions.push_back(index + 1);
            names.push_back(nameOf(index));
        }
    }
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void BM_QuotedNamesFromArray(benchmark::State &state)
{
    Fixture &f = fixture();
    std::vector<const char *> names;
    for (const std::string &name : f.names)
        names.push_back(name.c_str());
    for (auto _ : state) {
        size_t length = 0;
        for (const char *name : names)
            length += (size_t) quotedLength(name) + 1;
        char *value = new char[length + 1];
        char *out = value;
        for (const char *name : names) {
            out = quote(out, name);
            *out++ = ' ';
        }
        *out = '\0';
        benchmark::DoNotOptimize(value);
        delete[] value;
    }
}
BENCHMARK(BM_QuotedNamesFromArray);

void BM_ExpandSelectionMacro(benchmark::State &state)
{
    Fixture &f = fixture();
    CommandContext context;
    context.commandLine = const_cast<char *>("({A})");
    context.selectedPositions = f.positions.data();
    context.selectedCount = (int) f.positions.size();
    for (auto _ : state) {
        if (commandExpander.expand(&context, 0) != 1) {
            state.SkipWithError("expansion failed");
            break;
        }
        benchmark::DoNotOptimize(commandExpander.text);
    }
    state.counters["bytes"] = commandExpander.length;
}
BENCHMARK(BM_ExpandSelectionMacro);

// The floor of the macro: one bare walk of the panel with its cursor.
void BM_WalkPanel(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        int steps = 0;
        for (DirEntry *entry = leftListBox.first(); entry != nullptr; entry = leftListBox.next())
            steps++;
        benchmark::DoNotOptimize(steps);
    }
}
BENCHMARK(BM_WalkPanel);

// Keeps the times of one run (the median when repeated) so that the ratio
// can be printed at its end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto array = reporter.times.find("BM_QuotedNamesFromArray");
    auto macro = reporter.times.find("BM_ExpandSelectionMacro");
    auto walk = reporter.times.find("BM_WalkPanel");
    if (array != reporter.times.end() && macro != reporter.times.end() && array->second > 0)
        printf("ratio ({A}) / array: %.2f (limit 5)\n", macro->second / array->second);
    if (array != reporter.times.end() && walk != reporter.times.end() && array->second > 0)
        printf("ratio bare walk of the panel / array: %.2f\n", walk->second / array->second);
    benchmark::Shutdown();
    return 0;
}
