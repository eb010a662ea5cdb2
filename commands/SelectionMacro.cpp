#include "commands/SelectionMacro.h"

#include <algorithm>
#include <cstring>

#include "commands/CommandContext.h"
#include "commands/CommandLineQuoting.h"
#include "panels/ListBox.h"
#include "shell/globals.h"
#include "util/Log.h"

SelectionMacro::SelectionMacro() : CommandMacro("({A}", 0) {}

namespace {

// The value being built: grows by doubling, so that the names can be quoted
// while the panel is walked (the quoting then overlaps the walk's loads).
struct Value {
    char *text;
    size_t used;
    size_t capacity;

    explicit Value(size_t estimate) : text(new char[estimate]), used(0), capacity(estimate)
    {
        text[0] = '\0';
    }

    void append(const char *name)
    {
        size_t needed = (size_t) quotedLength(name) + 2;
        if (used + needed > capacity) {
            size_t larger = std::max(capacity * 2, used + needed);
            char *grown = new char[larger];
            memcpy(grown, text, used + 1);
            delete[] text;
            text = grown;
            capacity = larger;
        }
        char *end = quote(text + used, name);
        *end++ = ' ';
        *end = '\0';
        used = (size_t) (end - text);
    }
};

// Walks the panel once to each selected position, taken in ascending order:
// in the order of the array itself when order is NULL, else in the order of
// the indexes in order. take gets each entry with its index in the array.
// 0 (after a line in the log) when a position has no entry in the panel.
template <class Take>
int walkToPositions(ListBox *panel, const int *positions, const int *order, int count, Take take)
{
    int index = 1;
    DirEntry *entry = panel->first();
    for (int k = 0; k < count; k++) {
        int slot = order != nullptr ? order[k] : k;
        int position = positions[slot];
        while (entry != nullptr && index < position) {
            entry = panel->next();
            index++;
        }
        if (position < 1 || entry == nullptr) {
            logPrintf("Selected position %d has no entry in the panel!\n", position);
            return 0;
        }
        take(slot, entry);
    }
    return 1;
}

// Positions in ascending order (as the list widget reports them): each
// selected entry is quoted as the walk passes it.
int appendAscending(ListBox *panel, const int *positions, int count, Value *value)
{
    return walkToPositions(panel, positions, nullptr, count,
                           [value](int, DirEntry *entry) { value->append(entry->name); });
}

// Any other order: the positions are sorted aside, the entries found in one
// walk, then quoted in the order of the array.
int appendInOrder(ListBox *panel, const int *positions, int count, Value *value)
{
    int *order = new int[count];
    for (int i = 0; i < count; i++)
        order[i] = i;
    std::sort(order, order + count, [positions](int a, int b) { return positions[a] < positions[b]; });
    DirEntry **entries = new DirEntry *[count];
    int found = walkToPositions(panel, positions, order, count,
                                [entries](int slot, DirEntry *entry) { entries[slot] = entry; });
    for (int i = 0; i < count && found; i++)
        value->append(entries[i]->name);
    delete[] entries;
    delete[] order;
    return found;
}

} // namespace

char *SelectionMacro::expand(const CommandContext *context)
{
    const int *positions = context->selectedPositions;
    int count = context->selectedCount;
    if (positions == nullptr || count <= 0 || activeListBox == nullptr)
        return nullptr;

    bool ascending = true;
    for (int i = 1; i < count && ascending; i++)
        ascending = positions[i] >= positions[i - 1];

    Value value((size_t) count * 16 + 1);
    int found = ascending ? appendAscending(activeListBox, positions, count, &value)
                          : appendInOrder(activeListBox, positions, count, &value);
    if (!found) {
        delete[] value.text;
        return nullptr;
    }
    return value.text;
}
