#ifndef TELVO_UTIL_COPYSTRING_H
#define TELVO_UTIL_COPYSTRING_H

#include <cstring>

// A private copy of text in a new[] array, which the owner frees with
// delete[]; NULL for NULL. copyString("") is the empty value a macro returns.
inline char *copyString(const char *text)
{
    if (text == nullptr)
        return nullptr;
    size_t size = strlen(text) + 1;
    char *copy = new char[size];
    memcpy(copy, text, size);
    return copy;
}

#endif
