#include "panels/FormatMacro.h"

#include <cstring>

FormatMacro::FormatMacro(const char *macroPattern, int macroPriority)
    : width(1), priority(macroPriority)
{
    pattern = new char[strlen(macroPattern) + 1];
    strcpy(pattern, macroPattern);
    param[0] = '\0';
    strcpy(printfFormat, "No outputformat defined");
}

FormatMacro::~FormatMacro()
{
    delete[] pattern;
}

char *FormatMacro::find(char *) { return nullptr; }
void FormatMacro::parse(char *) {}
void FormatMacro::insert(char *, const char *) {}

int FormatMacro::precedes(const FormatMacro *other) const
{
    return priority > other->priority ? 1 : 0;
}
