#include "commands/SelectionCommands.h"

int cmdSelectAll(CommandContext *) { return 0; }
int cmdDeselectAll(CommandContext *) { return 0; }
int cmdSelectToggle(CommandContext *) { return 0; }
int cmdSelectWildcard(CommandContext *) { return 0; }
const char *matchesWildcard(const char *, const char *) { return nullptr; }
