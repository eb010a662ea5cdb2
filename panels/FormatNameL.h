#ifndef TELVO_PANELS_FORMATNAMEL_H
#define TELVO_PANELS_FORMATNAMEL_H

#include "panels/FormatMacro.h"

// "({NameL}": the name, with "/" after a directory and "@ -> " and the target after a symbolic link.
class FormatNameL : public FormatMacro {
public:
    FormatNameL();
    char *format(const DirEntry *entry, const char *directory) override;
};

#endif
