#ifndef TELVO_PANELS_FORMATDATE_H
#define TELVO_PANELS_FORMATDATE_H

#include "panels/FormatMacro.h"

// "({Date}": the modification time in local time, "%d-%b-%y %H:%M:%S".
class FormatDate : public FormatMacro {
public:
    FormatDate();
    char *format(const DirEntry *entry, const char *directory) override;
};

#endif
