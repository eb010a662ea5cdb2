#include "commands/SelectionMacro.h"

#include <algorithm>

#include "commands/CommandContext.h"
#include "panels/ListBox.h"
#include "shell/EventLoop.h"
#include "shell/globals.h"

SelectionMacro::SelectionMacro() : CommandMacro("({A}", 0) {}

// Looks up the entries of all positions in one walk of the panel: a walk
// from the head per position would cost the panel's length per name.
// 0 (with one line in the log) when a position has no entry.
static int resolvePositions(ListBox *panel, const int *positions, int count, DirEntry **entries)
{
    int *order = new int[count];
    bool ascending = true;
    for (int i = 0; i < count; i++) {
        order[i] = i;
        if (i > 0 && positions[i] < positions[i - 1])
            ascending = false;
    }
    if (!ascending)
        std::sort(order, order + count, [positions](int a, int b) { return positions[a] < positions[b]; });

    int resolved = 1;
    int index = 1;
    DirEntry *entry = panel->first();
    for (int k = 0; k < count; k++) {
        int position = positions[order[k]];
        while (entry != nullptr && index < position) {
            entry = panel->next();
            index++;
        }
        if (position < 1 || entry == nullptr) {
            logPrintf("Selected position %d has no entry in the panel!\n", position);
            resolved = 0;
            break;
        }
        entries[order[k]] = entry;
    }
    delete[] order;
    return resolved;
}

char *SelectionMacro::expand(const CommandContext *context)
{
    int count = context->selectedCount;
    if (context->selectedPositions == nullptr || count <= 0 || activeListBox == nullptr)
        return nullptr;

    DirEntry **entries = new DirEntry *[count];
    if (!resolvePositions(activeListBox, context->selectedPositions, count, entries)) {
        delete[] entries;
        return nullptr;
    }
    size_t length = 0;
    for (int i = 0; i < count; i++)
        length += (size_t) quotedLength(entries[i]->name) + 1;
    char *value = new char[length + 1];
    char *out = value;
    for (int i = 0; i < count; i++) {
        out = quote(out, entries[i]->name);
        *out++ = ' ';
    }
    *out = '\0';
    delete[] entries;
    return value;
}
