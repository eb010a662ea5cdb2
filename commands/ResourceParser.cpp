#include "commands/ResourceParser.h"

#include <cerrno>
#include <cstring>

#include "util/Log.h"

namespace {

struct Header {
    const char *word;
    ResourceSection section;
};

const Header headers[] = {
    {"TypeCheck", typeCheckSection}, {"Button", buttonSection}, {"Menu", menuSection},
    {"Popup", popupSection},         {"Main", mainSection},
};

ResourceSection sectionOf(const char *word, ResourceSection current)
{
    for (const Header &header : headers)
        if (strcmp(word, header.word) == 0)
            return header.section;
    return current;
}

// Reads one line, however long, so that the next read starts the next line.
// line (size bytes) keeps its first size - 1 characters, the line end
// included when it fits, and a NUL; *closedBeyond counts the "]" of the rest.
// 0 at the end of the file or on a read error, else 1.
int readLine(FILE *file, char *line, size_t size, int *closedBeyond)
{
    size_t kept = 0;
    *closedBeyond = 0;
    int c;
    // A read that fails then leaves its own error number, not an older one.
    errno = 0;
    while ((c = getc(file)) != EOF) {
        if (kept < size - 1)
            line[kept++] = (char) c;
        else if (c == ']')
            ++*closedBeyond;
        if (c == '\n')
            break;
    }
    line[kept] = '\0';
    return kept > 0;
}

// On the terminal, written before the main window exists; and in the log
// pane, where a user who started the program from a menu sees it.
void reportParseError(int lineNumber)
{
    printf("parse error in line %d\n", lineNumber);
    logPrintf("parse error in line %d\n", lineNumber);
}

} // namespace

int splitFields(char *line, char **fields)
{
    int count = 0;
    char *start = nullptr;
    for (char *p = line; *p != '\0'; p++) {
        if (*p == '[') {
            start = p + 1;
        } else if (*p == ']') {
            *p = '\0';
            // A "]" without its "[" closes an empty field rather than one
            // starting wherever an earlier line left the store.
            if (count < resourceFieldSlots)
                fields[count] = start != nullptr ? start : p;
            count++;
            start = nullptr;
        }
    }
    return count;
}

int parseResourceLines(FILE *file, ResourceRecordFunction record)
{
    char line[256];
    char *fields[resourceFieldSlots];
    ResourceSection section = noSection;
    int lineNumber = 0;
    int closedBeyond;
    while (readLine(file, line, sizeof line, &closedBeyond)) {
        lineNumber++;
        if (line[0] == '#')
            continue;
        int count = splitFields(line, fields);
        if (closedBeyond > 0) {
            // A field ends past what the line buffer holds: the line cannot be
            // read as written. Outside a section a record is ignored anyway.
            if (section == noSection && count + closedBeyond >= 2)
                continue;
            reportParseError(lineNumber);
            continue;
        }
        if (count == 0)
            continue;
        if (count == 1) {
            section = sectionOf(fields[0], section);
            continue;
        }
        if (section == noSection)
            continue;
        if (!record(section, count, fields))
            reportParseError(lineNumber);
    }
    return ferror(file) ? (errno != 0 ? errno : EIO) : 0;
}
