/*
 * Implements the selection commands by building an array of 1-based positions for the active list
 * and handing it to selectPositions, which clears the widget's selection and sets the new one.
 * collectUnselected inverts the selection snapshot held in the context. collectMatching keeps the
 * entries whose names contain the first expanded word.
 */
#include "commands/SelectionCommands.h"

#include <Xm/List.h>
#include <cstring>

#include "commands/CommandContext.h"
#include "commands/FirstWord.h"
#include "shell/globals.h"

namespace {

// Replaces the active list's selection; setting the positions calls none of
// the list's callbacks, so the panels keep their roles.
void selectPositions(int *positions, int count)
{
    Widget list = activeListBox->listWidget;
    // Cleared first, so a count of zero leaves nothing selected.
    XmListDeselectAllItems(list);
    if (count > 0)
        XtVaSetValues(list, XmNselectedPositions, positions, XmNselectedPositionCount, count, nullptr);
}

} // namespace

const char *matchesWildcard(const char *name, const char *word)
{
    // A plain substring search: no wildcard characters are interpreted, so the word "c" matches
    // both "main.cpp" and "doc".
    return strstr(name, word);
}

int collectUnselected(const CommandContext *context, int count, int *positions)
{
    // A mark per position instead of a search of the snapshot for each one.
    unsigned char *selected = new unsigned char[(size_t) count + 1]();
    // Snapshot positions outside 1..count are ignored, so no mark is written outside the array.
    for (int i = 0; i < context->selectedCount; i++) {
        int position = context->selectedPositions[i];
        if (position >= 1 && position <= count)
            selected[position] = 1;
    }
    int collected = 0;
    // For example, with count 4 and selected {2,4}, it writes 1 and 3 and returns 2.
    for (int position = 1; position <= count; position++)
        if (!selected[position])
            positions[collected++] = position;
    delete[] selected;
    return collected;
}

int collectMatching(List<DirEntry> *entries, const char *word, int *positions)
{
    int collected = 0;
    int position = 1;
    // position advances with every entry, so it stays that entry's 1-based index in the list.
    for (DirEntry *entry = entries->first(); entry != nullptr; entry = entries->next(), position++)
        if (matchesWildcard(entry->name, word) != nullptr)
            positions[collected++] = position;
    return collected;
}

int cmdSelectAll(CommandContext *)
{
    int count = activeListBox->count();
    // Sized one more than count, so an empty panel still gets an array to pass.
    int *positions = new int[(size_t) count + 1];
    for (int i = 0; i < count; i++)
        positions[i] = i + 1;
    selectPositions(positions, count);
    delete[] positions;
    return 0;
}

int cmdDeselectAll(CommandContext *)
{
    XmListDeselectAllItems(activeListBox->listWidget);
    return 0;
}

int cmdSelectToggle(CommandContext *context)
{
    int count = activeListBox->count();
    int *positions = new int[(size_t) count + 1];
    // The same array serves as the output; the snapshot read from the context is a separate store.
    selectPositions(positions, collectUnselected(context, count, positions));
    delete[] positions;
    return 0;
}

int cmdSelectWildcard(CommandContext *context)
{
    int count = activeListBox->count();
    char *argv[shortArgvSize];
    int words = expandFirstWord(context, argv, shortArgvSize);
    // Fails with -1 only when the expander overflowed; any other failure, or no word at all,
    // selects nothing and succeeds.
    if (words < 0 && commandExpander.overflowed)
        return -1;
    if (words <= 0)
        return 0;
    int *positions = new int[(size_t) count + 1];
    selectPositions(positions, collectMatching(activeListBox, argv[0], positions));
    delete[] positions;
    return 0;
}
