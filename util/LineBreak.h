#ifndef TELVO_UTIL_LINEBREAK_H
#define TELVO_UTIL_LINEBREAK_H

#include <cstddef>

// How wide the first length bytes of line are, in whatever unit the caller
// measures room in (pixels for a label, characters for a test).
typedef int (*LineWidth)(const char *line, size_t length, void *data);

// Copies text into out with line breaks, so that no line is wider than room:
// a break takes the place of the blanks where a line is ended; a word wider
// than room alone is broken between two characters (a UTF-8 character stays
// whole), and a line holds at least one character. Breaks already in text
// stay. out holds outSize bytes; 2 * strlen(text) + 1 always suffice. 1 when
// the whole text went into out, 0 when out was too small (it then holds the
// beginning, ended by a NUL).
int breakIntoLines(const char *text, char *out, size_t outSize, int room, LineWidth width, void *data);

#endif
