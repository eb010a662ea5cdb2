#ifndef TELVO_COMMANDS_SELECTIONCOMMANDS_H
#define TELVO_COMMANDS_SELECTIONCOMMANDS_H

class CommandContext;

// SELECTALL, DESELECTALL, SELECTTOGGLE and SELECTWILDCARD on the active panel.
int cmdSelectAll(CommandContext *context);
int cmdDeselectAll(CommandContext *context);
int cmdSelectToggle(CommandContext *context);
int cmdSelectWildcard(CommandContext *context);

// Non-NULL when word occurs in name (case-sensitive, taken literally).
const char *matchesWildcard(const char *name, const char *word);

#endif
