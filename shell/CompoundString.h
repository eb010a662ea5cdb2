#ifndef TELVO_SHELL_COMPOUNDSTRING_H
#define TELVO_SHELL_COMPOUNDSTRING_H

#include <Xm/Xm.h>

// Every label and list item is a compound string with the rendition
// "rendition1"; the caller frees it with XmStringFree.
XmString makeCompoundString(const char *text);

#endif
