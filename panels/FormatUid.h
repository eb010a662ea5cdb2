#ifndef TELVO_PANELS_FORMATUID_H
#define TELVO_PANELS_FORMATUID_H

#include "panels/FormatIdName.h"

// "({Uid}": the owner's login name, or the owner id when the password database has none.
class FormatUid : public FormatIdName {
public:
    FormatUid();
    char *format(const DirEntry *entry, const char *directory) override;
};

#endif
