#ifndef TELVO_COMMANDS_HEXLINE_H
#define TELVO_COMMANDS_HEXLINE_H

// A line of VIEWHEX's dump: the offset, hexLineBytes bytes in hex in groups
// of four, and the same bytes as text ("." for what does not print); with
// its line feed, hexLineLength characters.
enum { hexLineBytes = 16, hexLineLength = 65 };

// One hex-dump line of n (1 to 16) bytes; returns the position of its NUL.
char *formatHexLine(int offset, const char *data, char *out, int n);

#endif
