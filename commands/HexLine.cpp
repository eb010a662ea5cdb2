/*
 * Formats one dump line into out: the offset in eight hex digits, the bytes in hex padded to
 * sixteen columns, then their printable characters.
 */
#include "commands/HexLine.h"

#include <cstdio>

namespace {

int isPrintable(unsigned char byte)
{
    return byte >= 32 && byte <= 126;
}

} // namespace

char *formatHexLine(int offset, const char *data, char *out, int n)
{
    char *p = out + sprintf(out, "%08x  ", (unsigned) offset);
    for (int i = 0; i < hexLineBytes; i++) {
        if (i < n)
            p += sprintf(p, "%02x", (unsigned char) data[i]);
        else {
            *p++ = ' ';
            *p++ = ' ';
        }
        // A blank after every fourth byte splits the hex into four groups.
        if (i % 4 == 3)
            *p++ = ' ';
    }
    *p++ = ' ';
    *p++ = ' ';
    for (int i = 0; i < n; i++)
        *p++ = isPrintable((unsigned char) data[i]) ? data[i] : '.';
    *p++ = '\n';
    *p = '\0';
    return p;
}
