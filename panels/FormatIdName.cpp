/*
 * Keeps the lookup function and a name cache; formatId picks whole for a numeric fallback and
 * padded for a name.
 */
#include "panels/FormatIdName.h"

FormatIdName::FormatIdName(const char *macroPattern, const char *(*lookup)(long id))
    : FormatMacro(macroPattern, 0), lookupName(lookup)
{
}

char *FormatIdName::formatId(long id)
{
    bool isNumber = false;
    const char *name = names.nameOf(id, lookupName, &isNumber);
    return isNumber ? whole(name) : padded(name);
}

void FormatIdName::forgetNames()
{
    names.clear();
}
