#ifndef TELVO_PANELS_FORMATSIZE_H
#define TELVO_PANELS_FORMATSIZE_H

#include "panels/FormatMacro.h"

// "({Size}": the size in bytes, whole when it is wider than its column.
class FormatSize : public FormatMacro {
public:
    FormatSize();
    char *format(const DirEntry *entry, const char *directory) override;
};

#endif
