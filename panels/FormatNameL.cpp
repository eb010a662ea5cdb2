/*
 * Formats the long-name column, reading a link's target relative to the panel's directory. When
 * the name alone reaches the width, cutBeforeMark keeps the mark in the last column; otherwise the
 * built text goes through padded.
 */
#include "panels/FormatNameL.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "panels/DirEntry.h"
#include "util/Log.h"

FormatNameL::FormatNameL() : FormatMacro("({NameL}", 0)
{
}

char *FormatNameL::cutBeforeMark(const char *name, char mark) const
{
    // At width 1 the name's first character says more than the mark alone.
    size_t kept = (size_t) width - 1;
    // With width 5 and name "photos" the result is "phot/": four characters and the mark. A name
    // shorter than the width gives NULL, so the full value is built and padded instead.
    if (width < 2 || strlen(name) < (size_t) width)
        return nullptr;
    char *result = new char[width + 1];
    memcpy(result, name, kept);
    result[kept] = mark;
    result[kept + 1] = '\0';
    return result;
}

char *FormatNameL::format(const DirEntry *entry, const char *directory)
{
    char text[2048];
    bool link = S_ISLNK(entry->fileStat.st_mode);
    if (link || S_ISDIR(entry->fileStat.st_mode)) {
        // Tried before building the full text, since a name that alone fills the column would
        // otherwise lose its mark to the cut.
        char *cut = cutBeforeMark(entry->name, link ? '@' : '/');
        if (cut != nullptr)
            return cut;
    }
    if (link) {
        snprintf(text, sizeof text, "%s@ -> ", entry->name);
        // The link in the listed directory, not in the working directory:
        // the passive panel's entries are read this way too.
        char fullName[2048];
        char target[1024];
        ssize_t length = -1;
        // The snprintf result tells whether the joined name fit; a cut name sets ENAMETOOLONG so
        // the log reports it as a readlink failure.
        if ((size_t) snprintf(fullName, sizeof fullName, "%s/%s", directory, entry->name) < sizeof fullName)
            length = readlink(fullName, target, sizeof target - 1);
        else
            errno = ENAMETOOLONG;
        // On failure the line still shows the name and "@ -> ", with no target after it.
        if (length < 0) {
            logCallFailure("readlink", errno);
        } else {
            // readlink adds no NUL; reading at most size - 1 bytes leaves room for it.
            target[length] = '\0';
            size_t used = strlen(text);
            snprintf(text + used, sizeof text - used, "%s", target);
        }
    } else if (S_ISDIR(entry->fileStat.st_mode)) {
        snprintf(text, sizeof text, "%s/", entry->name);
    } else {
        return padded(entry->name);
    }
    return padded(text);
}
