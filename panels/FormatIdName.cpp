#include "panels/FormatIdName.h"

FormatIdName::FormatIdName(const char *macroPattern, const char *(*lookup)(long id))
    : FormatMacro(macroPattern, 0), lookupName(lookup)
{
}

char *FormatIdName::formatId(long id)
{
    return padded(names.nameOf(id, lookupName));
}

void FormatIdName::forgetNames()
{
    names.clear();
}
