#ifndef TELVO_PANELS_FORMATUID_H
#define TELVO_PANELS_FORMATUID_H

#include "panels/FormatMacro.h"
#include "panels/NameCache.h"

// "({Uid}": the owner's login name, or the owner id when the password database has none.
class FormatUid : public FormatMacro {
public:
    FormatUid();
    char *format(const DirEntry *entry, const char *directory) override;
    // Called at the start of every fill: names are looked up once per fill.
    void forgetNames();

private:
    NameCache names;
};

#endif
