#include "shell/CompoundString.h"

XmString makeCompoundString(const char *text)
{
    return XmStringGenerate((XtPointer) text, nullptr, XmCHARSET_TEXT, (XmStringTag) "rendition1");
}
