#ifndef TELVO_UTIL_SHOWNBYTES_H
#define TELVO_UTIL_SHOWNBYTES_H

#include <cstddef>

// The one character shown in place of a byte that a text cannot show as it
// is: a NUL would end the text there, and a line feed or a tab in a list line
// breaks its row and its columns.
const char unshownByteMark = '?';

// Every NUL of text[0, length) becomes the mark, so nothing after it is lost.
void markNulBytes(char *text, size_t length);

// Every byte below 32 and 127 of the NUL-terminated text becomes the mark, as
// a terminal listing shows such names.
void markControlBytes(char *text);

// The same for the bytes of text whose mask byte is non-zero only: what a
// macro put into a line, as util/MaskedLine marks it; the rest is left alone.
void markControlBytes(char *text, const char *mask);

#endif
