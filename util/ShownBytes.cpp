/*
 * Replaces, in place, the bytes a text cannot show with unshownByteMark, so each text keeps its
 * length.
 */
#include "util/ShownBytes.h"

#include <cstring>

void markNulBytes(char *text, size_t length)
{
    char *end = text + length;
    // After each mark, p++ resumes the search past it; end bounds the search, since NULs
    // themselves are what it looks for.
    for (char *p = text; (p = (char *) memchr(p, '\0', (size_t) (end - p))) != nullptr; p++)
        *p = unshownByteMark;
}

namespace {

bool isControlByte(unsigned char c)
{
    return c < 32 || c == 127;
}

} // namespace

void markControlBytes(char *text)
{
    for (unsigned char *p = (unsigned char *) text; *p != '\0'; p++)
        if (isControlByte(*p))
            *p = (unsigned char) unshownByteMark;
}

void markControlBytes(char *text, const char *mask)
{
    for (size_t i = 0; text[i] != '\0'; i++)
        if (mask[i] && isControlByte((unsigned char) text[i]))
            text[i] = unshownByteMark;
}
