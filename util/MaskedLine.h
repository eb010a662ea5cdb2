#ifndef TELVO_UTIL_MASKEDLINE_H
#define TELVO_UTIL_MASKEDLINE_H

#include <cstddef>

// A line that macros are expanded in, as the list-line format and the
// command-line expander hold it: text holds length characters and a NUL, and
// a parallel mask marks with a non-zero byte each character that a macro's
// value put there. Only written characters (mask 0) form a pattern or the ")"
// that closes one, so a name that looks like a macro is never expanded.
// Positions are offsets into text.

// Offset of the first written occurrence of pattern that a written ")"
// follows; -1 when there is none.
int maskedFind(const char *text, const char *mask, int length, const char *pattern);

// Cuts the occurrence at position (a pattern of patternLength characters, its
// parameter and the first written ")" after it) out of text and mask, and
// copies the parameter into param. A parameter longer than paramSize - 1
// characters is cut to fit, never inside a UTF-8 character, and ends in
// "...". 0, with the line unchanged and param empty, when no written ")"
// follows.
int maskedCut(char *text, char *mask, int *length, int position, int patternLength, char *param,
              size_t paramSize);

// Inserts value at position and marks it inserted, keeping the line within
// capacity bytes, its NUL included: what would pass the last character is
// dropped, the rest of the line first, then the end of the value. 1 when
// nothing was dropped.
int maskedInsert(char *text, char *mask, int *length, int capacity, int position, const char *value);

#endif
