#ifndef TELVO_PANELS_FORMATGID_H
#define TELVO_PANELS_FORMATGID_H

#include "panels/FormatIdName.h"

// "({Gid}": the group's name, or the group id when the group database has none.
class FormatGid : public FormatIdName {
public:
    FormatGid();
    char *format(const DirEntry *entry, const char *directory) override;
};

#endif
