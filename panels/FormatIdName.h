#ifndef TELVO_PANELS_FORMATIDNAME_H
#define TELVO_PANELS_FORMATIDNAME_H

#include "panels/FormatMacro.h"
#include "panels/NameCache.h"

// The common part of "({Uid}" and "({Gid}": an id shown by its name from a
// database, or as its number when the database has none. A name is cut to
// the width like any name; a number wider than the width is shown whole.
class FormatIdName : public FormatMacro {
public:
    // Called at the start of every fill: names are looked up once per fill.
    void forgetNames();

protected:
    // lookup gives the database's name of an id, NULL when it has none.
    FormatIdName(const char *macroPattern, const char *(*lookup)(long id));

    // The name of id, padded or cut to the width; or its number, padded or
    // whole when it is wider.
    char *formatId(long id);

private:
    const char *(*lookupName)(long id);
    NameCache names;
};

#endif
