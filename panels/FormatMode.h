#ifndef TELVO_PANELS_FORMATMODE_H
#define TELVO_PANELS_FORMATMODE_H

#include "panels/FormatMacro.h"

// "({Mode}": a type letter (l, d, c, b, p or none) and the three permission digits.
class FormatMode : public FormatMacro {
public:
    FormatMode();
    char *format(const DirEntry *entry, const char *directory) override;
};

#endif
