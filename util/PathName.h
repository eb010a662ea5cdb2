#ifndef TELVO_UTIL_PATHNAME_H
#define TELVO_UTIL_PATHNAME_H

#include <cstddef>

// Path names taken as written, without asking the file system: what a panel
// still knows of a directory that has vanished.

// The absolute name that name (absolute, or relative to the absolute base)
// stands for, with empty components, "." and ".." resolved by the text alone;
// ".." of "/" is "/". Written to out (size bytes); 0, with out empty, when
// base is not absolute or the result does not fit; 1 otherwise.
int joinPathName(const char *base, const char *name, char *out, size_t size);

// 1 when ancestor names a directory that strictly contains path; both are
// absolute names without empty, "." or ".." components (joinPathName's).
int isAncestorPathName(const char *ancestor, const char *path);

#endif
