#include "commands/FileViewers.h"

int cmdView(CommandContext *) { return 0; }
int cmdViewAscii(CommandContext *) { return 0; }
int cmdViewHex(CommandContext *) { return 0; }
char *formatHexLine(int, const char *, char *out, int) { *out = '\0'; return out; }
