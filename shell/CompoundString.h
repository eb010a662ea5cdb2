#ifndef TELVO_SHELL_COMPOUNDSTRING_H
#define TELVO_SHELL_COMPOUNDSTRING_H

#include <Xm/Xm.h>
#include <string>

// Every label and list item is a compound string with the rendition
// "rendition1"; the caller frees it with XmStringFree.
XmString makeCompoundString(const char *text);

// A compound string's byte stream: equal streams are the same string.
std::string compoundStringBytes(XmString string);

#endif
