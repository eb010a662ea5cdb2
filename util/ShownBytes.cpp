#include "util/ShownBytes.h"

#include <cstring>

void markNulBytes(char *text, size_t length)
{
    char *end = text + length;
    for (char *p = text; (p = (char *) memchr(p, '\0', (size_t) (end - p))) != nullptr; p++)
        *p = unshownByteMark;
}

void markControlBytes(char *text)
{
    for (unsigned char *p = (unsigned char *) text; *p != '\0'; p++)
        if (*p < 32 || *p == 127)
            *p = (unsigned char) unshownByteMark;
}
