#ifndef TELVO_PANELS_FORMATNAMEL_H
#define TELVO_PANELS_FORMATNAMEL_H

#include "panels/FormatMacro.h"

// "({NameL}": the name, with "/" after a directory and "@ -> " and the target
// after a symbolic link. A name too long for the width is cut before its "/"
// or "@", which keeps the last column: a cut directory still shows as one.
class FormatNameL : public FormatMacro {
public:
    FormatNameL();
    char *format(const DirEntry *entry, const char *directory) override;

private:
    // The name cut so that mark fits after it, when the name alone reaches
    // the width; NULL when the whole value may be cut as usual.
    char *cutBeforeMark(const char *name, char mark) const;
};

#endif
