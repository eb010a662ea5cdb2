#ifndef TELVO_COMMANDS_SELECTIONCOMMANDS_H
#define TELVO_COMMANDS_SELECTIONCOMMANDS_H

#include "panels/DirEntry.h"
#include "util/List.h"

class CommandContext;

// SELECTALL, DESELECTALL, SELECTTOGGLE and SELECTWILDCARD on the active panel.
int cmdSelectAll(CommandContext *context);
int cmdDeselectAll(CommandContext *context);
int cmdSelectToggle(CommandContext *context);
int cmdSelectWildcard(CommandContext *context);

// Non-NULL when word occurs in name (case-sensitive, taken literally).
const char *matchesWildcard(const char *name, const char *word);

// The positions (1-based, ascending) that the new selections hold, written into
// positions (room for count entries); each returns how many it wrote. One pass
// over the panel each, so a large panel costs no more than its size.
int collectUnselected(const CommandContext *context, int count, int *positions);
int collectMatching(List<DirEntry> *entries, const char *word, int *positions);

#endif
