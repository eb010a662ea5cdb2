/*
 * Resolves path names by their text alone: joinPathName feeds base's components and then name's to
 * addComponents, which keeps out as a run of "/component" pieces with no NUL until joinPathName
 * ends it.
 */
#include "util/PathName.h"

#include <cstring>

namespace {

// Adds the components of text to out[0, *length): ".." takes the last one away.
int addComponents(const char *text, char *out, size_t size, size_t *length)
{
    const char *start = text;
    while (*start != '\0') {
        while (*start == '/')
            start++;
        const char *end = start;
        while (*end != '\0' && *end != '/')
            end++;
        size_t part = (size_t) (end - start);
        // ".." strips back to the last '/' and removes it too, so "/usr/lib" becomes "/usr", and
        // "/usr" becomes empty.
        if (part == 2 && start[0] == '.' && start[1] == '.') {
            while (*length > 0 && out[*length - 1] != '/')
                (*length)--;
            if (*length > 0)
                (*length)--;
        } else if (part > 0 && !(part == 1 && start[0] == '.')) {
            // The >= keeps one byte free for the NUL that joinPathName writes.
            if (*length + 1 + part >= size)
                return 0;
            out[(*length)++] = '/';
            memcpy(out + *length, start, part);
            *length += part;
        }
        start = end;
    }
    return 1;
}

} // namespace

int joinPathName(const char *base, const char *name, char *out, size_t size)
{
    if (size < 2) {
        if (size == 1)
            out[0] = '\0';
        return 0;
    }
    size_t length = 0;
    int fits = 1;
    if (name[0] != '/')
        fits = base[0] == '/' && addComponents(base, out, size, &length);
    if (!fits || !addComponents(name, out, size, &length)) {
        out[0] = '\0';
        return 0;
    }
    // Everything cancelled out, as in "/..": the result is the root.
    if (length == 0)
        out[length++] = '/';
    out[length] = '\0';
    return 1;
}

int isAncestorPathName(const char *ancestor, const char *path)
{
    if (strcmp(ancestor, "/") == 0)
        return strcmp(path, "/") != 0;
    size_t length = strlen(ancestor);
    // The '/' after the prefix keeps "/usr" from counting as the ancestor of "/usr2".
    return strncmp(ancestor, path, length) == 0 && path[length] == '/';
}
