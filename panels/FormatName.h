/*
 * Declares the name macro, whose value is the directory entry's stored name.
 */
#ifndef TELVO_PANELS_FORMATNAME_H
#define TELVO_PANELS_FORMATNAME_H

#include "panels/FormatMacro.h"

// "({Name}": the entry's name.
class FormatName : public FormatMacro {
public:
    FormatName();
    char *format(const DirEntry *entry, const char *directory) override;
};

#endif
