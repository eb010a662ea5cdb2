// List::sort on a directory-sized panel, beside std::stable_sort of the very
// same entries with the same ordering.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "panels/DirEntry.h"
#include "util/List.h"

namespace {

const int entryCount = 100000;
const int casePairs = 1000;

// A list whose nodes are refilled with the entries in their starting order
// before each sort, so that only the sort is timed.
class PanelList : public List<DirEntry> {
public:
    explicit PanelList(const std::vector<DirEntry *> &entries)
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            insert(*it);
    }

    // Puts entries[i] into the i-th node from the head, whatever items the sort left in them. The
    // list must have as many nodes as the vector has entries, as the constructor leaves it.
    void restore(const std::vector<DirEntry *> &entries)
    {
        size_t i = 0;
        for (ListNode<DirEntry> *node = head; node != nullptr; node = node->next)
            node->item = entries[i++];
    }
};

// A directory in random order: ".." once, about one directory in ten, the
// rest files. With pairs, that many names are there twice, once in another case.
std::vector<DirEntry *> makeDirectory(int pairs)
{
    // The fixed seed gives listSort and stableSort the very same directory, with the same names,
    // order and kinds, since each builds its own copy.
    std::mt19937 random(2024);
    std::vector<std::string> names;
    names.push_back("..");
    char name[64];
    // The loop stops once the names, ".." included, number entryCount - pairs; the pairs twins
    // then bring the total to exactly entryCount. The hex counter keeps every name distinct.
    for (int i = 1; (int) names.size() < entryCount - pairs; i++) {
        snprintf(name, sizeof name, "%s_%05x.%s", (random() % 2) ? "Report" : "data", i,
                 (random() % 3) ? "txt" : "C");
        names.push_back(name);
    }
    for (int i = 0; i < pairs; i++) {
        // Twins come from indices 1, 38, 75 and so on; for 1000 pairs the last is 1 + 999 * 37 =
        // 36964, which is past ".." and within the names made. Every letter's case is flipped, so
        // "data_0001a.txt" gives "DATA_0001A.TXT".
        std::string twin = names[(size_t) (1 + i * 37)];
        for (char &c : twin)
            c = isupper((unsigned char) c) ? (char) tolower((unsigned char) c)
                                            : (char) toupper((unsigned char) c);
        names.push_back(twin);
    }
    // The shuffle comes after the twins are added, so twins are scattered rather than grouped at
    // the end.
    std::shuffle(names.begin(), names.end(), random);
    std::vector<DirEntry *> entries;
    for (const std::string &entryName : names) {
        struct stat status;
        memset(&status, 0, sizeof status);
        // ".." is always a directory, and the draws continue from the same generator.
        status.st_mode = (entryName == ".." || random() % 10 == 0) ? S_IFDIR | 0755 : S_IFREG | 0644;
        entries.push_back(new DirEntry(entryName.c_str(), &status));
    }
    return entries;
}

void listSort(benchmark::State &state, int pairs)
{
    std::vector<DirEntry *> entries = makeDirectory(pairs);
    PanelList list(entries);
    for (auto _ : state) {
        // Restoring the starting order happens with the clock paused, so only the sort is timed.
        state.PauseTiming();
        list.restore(entries);
        state.ResumeTiming();
        list.sort();
        benchmark::DoNotOptimize(list.first());
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

void stableSort(benchmark::State &state, int pairs)
{
    std::vector<DirEntry *> entries = makeDirectory(pairs);
    std::vector<DirEntry *> sorted;
    for (auto _ : state) {
        state.PauseTiming();
        // Only the pointers are copied; both vectors share the same entries.
        sorted = entries;
        state.ResumeTiming();
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const DirEntry *a, const DirEntry *b) { return a->precedes(b) != 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
    // The entries were made with new in makeDirectory. sorted holds only copies of the pointers,
    // so each entry is deleted once here.
    for (DirEntry *entry : entries)
        delete entry;
}

void BM_ListSortDistinct(benchmark::State &state) { listSort(state, 0); }
void BM_StableSortDistinct(benchmark::State &state) { stableSort(state, 0); }
// With casePairs, 1000 names appear twice, differing only in case.
void BM_ListSortCasePairs(benchmark::State &state) { listSort(state, casePairs); }
void BM_StableSortCasePairs(benchmark::State &state) { stableSort(state, casePairs); }

} // namespace

BENCHMARK(BM_ListSortDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortCasePairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortCasePairs)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
