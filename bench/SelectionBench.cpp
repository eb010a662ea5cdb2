// SELECTTOGGLE and SELECTWILDCARD on panels of 10,000 and 100,000 entries.
//
//   build-dir/bench/SelectionBench      (starts its own Xvfb without DISPLAY)
//
// BM_Collect* time the program's own work before it hands the positions to
// the list widget (reported with their complexity: it must be linear);
// BM_Command* time the whole command, where setting "selectedPositions" is
// the widget's own cost.

#include <benchmark/benchmark.h>

#include <Xm/List.h>
#include <cstdio>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "SyncXvfb.h"
#include "commands/CommandContext.h"
#include "commands/SelectionCommands.h"
#include "panels/ListBox.h"
#include "shell/CompoundString.h"
#include "shell/globals.h"

namespace {

// Names like a directory's: every third holds a "7", the word searched for.
std::string nameOf(int i)
{
    return "file-" + std::to_string(i * 3 + (i % 3 == 0 ? 7 : 1)) + ".txt";
}

void fillEntries(List<DirEntry> *entries, int count)
{
    struct stat status = {};
    for (int i = count; i > 0; i--)
        entries->insert(new DirEntry(nameOf(i - 1).c_str(), &status));
}

// Every other entry selected, as the snapshot a toggle starts from.
std::vector<int> everyOther(int count)
{
    std::vector<int> positions;
    for (int p = 1; p <= count; p += 2)
        positions.push_back(p);
    return positions;
}

void BM_CollectUnselected(benchmark::State &state)
{
    int count = (int) state.range(0);
    std::vector<int> snapshot = everyOther(count);
    CommandContext context;
    context.selectedPositions = snapshot.data();
    context.selectedCount = (int) snapshot.size();
    std::vector<int> positions((size_t) count);
    for (auto _ : state)
        benchmark::DoNotOptimize(collectUnselected(&context, count, positions.data()));
    state.SetComplexityN(count);
}

void BM_CollectMatching(benchmark::State &state)
{
    int count = (int) state.range(0);
    List<DirEntry> entries;
    fillEntries(&entries, count);
    std::vector<int> positions((size_t) count);
    for (auto _ : state)
        benchmark::DoNotOptimize(collectMatching(&entries, "7", positions.data()));
    state.SetComplexityN(count);
}

// A million as well: past the caches the cost per entry settles, which shows
// that the walk is linear and the rise from 10,000 to 100,000 is memory.
BENCHMARK(BM_CollectUnselected)->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN);
BENCHMARK(BM_CollectMatching)->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN);

// A panel with a real list widget showing count items.
struct Panel {
    ListBox panel;
    Widget list;
};

std::map<int, Panel *> panels;

Panel *panelOf(int count)
{
    Panel *&found = panels[count];
    if (found != nullptr)
        return found;
    found = new Panel;
    fillEntries(&found->panel, count);
    found->list = XmCreateScrolledList(toplevel, (String) "benchList", nullptr, 0);
    std::vector<XmString> items;
    for (DirEntry *entry = found->panel.first(); entry != nullptr; entry = found->panel.next())
        items.push_back(makeCompoundString(entry->name));
    XtVaSetValues(found->list, XmNselectionPolicy, XmEXTENDED_SELECT, XmNitems, items.data(), XmNitemCount,
                  count, nullptr);
    for (XmString item : items)
        XmStringFree(item);
    found->panel.setWidgets(nullptr, found->list, nullptr);
    return found;
}

void BM_CommandSelectToggle(benchmark::State &state)
{
    int count = (int) state.range(0);
    Panel *panel = panelOf(count);
    activeListBox = &panel->panel;
    std::vector<int> snapshot = everyOther(count);
    CommandContext context;
    context.selectedPositions = snapshot.data();
    context.selectedCount = (int) snapshot.size();
    for (auto _ : state)
        cmdSelectToggle(&context);
}

void BM_CommandSelectWildcard(benchmark::State &state)
{
    int count = (int) state.range(0);
    Panel *panel = panelOf(count);
    activeListBox = &panel->panel;
    char line[] = "7";
    char title[] = "Bench";
    CommandContext context;
    context.commandLine = line;
    context.title = title;
    for (auto _ : state)
        cmdSelectWildcard(&context);
}

BENCHMARK(BM_CommandSelectToggle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CommandSelectWildcard)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    startBenchmarkToolkit(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
