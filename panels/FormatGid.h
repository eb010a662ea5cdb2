#ifndef TELVO_PANELS_FORMATGID_H
#define TELVO_PANELS_FORMATGID_H

#include "panels/FormatMacro.h"
#include "panels/NameCache.h"

// "({Gid}": the group's name, or the group id when the group database has none.
class FormatGid : public FormatMacro {
public:
    FormatGid();
    char *format(const DirEntry *entry, const char *directory) override;
    // Called at the start of every fill: names are looked up once per fill.
    void forgetNames();

private:
    NameCache names;
};

#endif
