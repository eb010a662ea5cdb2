#ifndef TELVO_COMMANDS_FILEVIEWERS_H
#define TELVO_COMMANDS_FILEVIEWERS_H

class CommandContext;

int cmdView(CommandContext *context);
int cmdViewAscii(CommandContext *context);
int cmdViewHex(CommandContext *context);

// One hex-dump line of n (1 to 16) bytes; returns the position of its NUL.
char *formatHexLine(int offset, const char *data, char *out, int n);

#endif
