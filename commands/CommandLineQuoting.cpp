#include "commands/CommandLineQuoting.h"

const char singleQuoteInQuotes[] = "'\\''";

namespace {

// The one rule of both directions: inside double quotes these characters
// stand behind a backslash.
bool needsBackslash(char c)
{
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

} // namespace

int quotedLength(const char *name)
{
    int length = 2;
    if (name[0] == '-')
        length += 2;
    for (const char *c = name; *c != '\0'; c++)
        length += needsBackslash(*c) ? 2 : 1;
    return length;
}

char *quote(char *out, const char *name)
{
    *out++ = '"';
    if (name[0] == '-') {
        *out++ = '.';
        *out++ = '/';
    }
    for (const char *c = name; *c != '\0'; c++) {
        if (needsBackslash(*c))
            *out++ = '\\';
        *out++ = *c;
    }
    *out++ = '"';
    *out = '\0';
    return out;
}

char *quoted(const char *name)
{
    char *value = new char[quotedLength(name) + 1];
    quote(value, name);
    return value;
}

int splitCommandLine(char *text, char **argv, int argvSize)
{
    int words = 0;
    char *read = text;
    char *write = text;
    while (*read == ' ')
        read++;
    while (*read != '\0') {
        // A new word starts here; store it while there is room for it and the NULL.
        if (words < argvSize - 1)
            argv[words] = write;
        words++;
        int inQuotes = 0;
        while (*read != '\0' && (inQuotes || *read != ' ')) {
            if (*read == '"') {
                inQuotes = !inQuotes;
                read++;
            } else if (inQuotes && *read == '\\' && read[1] != '\0' && needsBackslash(read[1])) {
                *write++ = read[1];
                read += 2;
            } else {
                *write++ = *read++;
            }
        }
        // Blanks between words collapse to the one NUL that ends the word.
        if (*read == '\0') {
            *write = '\0';
            break;
        }
        *write++ = '\0';
        read++;
        while (*read == ' ')
            read++;
    }
    if (argvSize > 0)
        argv[words < argvSize - 1 ? words : argvSize - 1] = nullptr;
    return words;
}
