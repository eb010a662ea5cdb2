#ifndef TELVO_PANELS_FORMATSIZE_H
#define TELVO_PANELS_FORMATSIZE_H

#include "panels/FormatMacro.h"

// "({Size}": the size in bytes.
class FormatSize : public FormatMacro {
public:
    FormatSize();
    char *format(const DirEntry *entry, const char *directory) override;
};

#endif
