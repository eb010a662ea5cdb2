#include "panels/FormatMacro.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/CopyString.h"
#include "util/MaskedLine.h"

namespace {

// The leading number as atoi reads it, held within +-FormatMacro::maxWidth so
// that neither the value, the conversion nor the line can be overrun.
int clampedWidth(const char *param)
{
    long value = strtol(param, nullptr, 10);
    if (value > FormatMacro::maxWidth)
        return FormatMacro::maxWidth;
    if (value < -FormatMacro::maxWidth)
        return -FormatMacro::maxWidth;
    return (int) value;
}

} // namespace

FormatMacro::FormatMacro(const char *macroPattern, int macroPriority)
    : pattern(copyString(macroPattern)), width(1), priority(macroPriority)
{
    param[0] = '\0';
    // The text is the program's own, spelling included.
    strcpy(printfFormat, "No outputformat defined");
}

FormatMacro::~FormatMacro()
{
    delete[] pattern;
}

char *FormatMacro::find(char *text, const char *inserted)
{
    int offset = maskedFind(text, inserted, (int) strlen(text), pattern);
    return offset < 0 ? nullptr : text + offset;
}

void FormatMacro::parse(char *text, char *inserted, char *position)
{
    int length = (int) strlen(text);
    maskedCut(text, inserted, &length, (int) (position - text), (int) strlen(pattern), param, sizeof param);

    width = clampedWidth(param);
    if (width == 0)
        width = 1;
    if (width > 0) {
        snprintf(printfFormat, sizeof printfFormat, "%%%d.%ds", width, width);
    } else {
        width = -width;
        snprintf(printfFormat, sizeof printfFormat, "%%-%d.%ds", width, width);
    }
}

void FormatMacro::insert(char *text, char *inserted, char *position, const char *value)
{
    // A line that does not fit is only shown: it is cut, not refused.
    int length = (int) strlen(text);
    maskedInsert(text, inserted, &length, textSize, (int) (position - text), value);
}

int FormatMacro::precedes(const FormatMacro *other) const
{
    return priority > other->priority ? 1 : 0;
}

char *FormatMacro::padded(const char *value) const
{
    char *result = new char[width + 1];
    snprintf(result, (size_t) width + 1, printfFormat, value);
    return result;
}

char *FormatMacro::whole(const char *value) const
{
    size_t length = strlen(value);
    if (length <= (size_t) width)
        return padded(value);
    // The line's own bound still holds: insert cuts what passes its end.
    char *result = new char[length + 1];
    memcpy(result, value, length + 1);
    return result;
}
