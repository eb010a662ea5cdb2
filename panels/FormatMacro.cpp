#include "panels/FormatMacro.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/CopyString.h"

namespace {

// The first ")" at or after from that an inserted value did not bring.
char *closingParen(char *from, const char *text, const char *inserted)
{
    for (char *p = strchr(from, ')'); p != nullptr; p = strchr(p + 1, ')'))
        if (!inserted[p - text])
            return p;
    return nullptr;
}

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
    strcpy(printfFormat, "No outputformat defined");
}

FormatMacro::~FormatMacro()
{
    delete[] pattern;
}

char *FormatMacro::find(char *text, const char *inserted)
{
    size_t patternLength = strlen(pattern);
    for (char *p = strstr(text, pattern); p != nullptr; p = strstr(p + 1, pattern)) {
        const char *mask = inserted + (p - text);
        bool literal = true;
        for (size_t i = 0; i < patternLength && literal; i++)
            literal = !mask[i];
        if (!literal)
            continue;
        // Any later literal occurrence has no ")" after it either.
        return closingParen(p + patternLength, text, inserted) != nullptr ? p : nullptr;
    }
    return nullptr;
}

void FormatMacro::parse(char *text, char *inserted, char *position)
{
    size_t patternLength = strlen(pattern);
    char *start = position + patternLength;
    char *close = closingParen(start, text, inserted);
    if (close == nullptr)
        close = start + strlen(start);

    size_t paramLength = (size_t) (close - start);
    if (paramLength >= sizeof param)
        paramLength = sizeof param - 1;
    memcpy(param, start, paramLength);
    param[paramLength] = '\0';

    // Cut the whole occurrence, its ")" included, out of the text and the mask.
    char *rest = *close == ')' ? close + 1 : close;
    size_t restLength = strlen(rest) + 1;
    memmove(inserted + (position - text), inserted + (rest - text), restLength);
    memmove(position, rest, restLength);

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
    size_t offset = (size_t) (position - text);
    size_t length = strlen(text);
    size_t limit = (size_t) textSize - 1;
    if (offset >= limit)
        return;
    size_t valueLength = strlen(value);
    if (valueLength > limit - offset)
        valueLength = limit - offset;
    // What follows the position moves up; whatever would pass the last
    // character of the line is dropped.
    size_t tailLength = length - offset;
    if (tailLength > limit - offset - valueLength)
        tailLength = limit - offset - valueLength;
    memmove(position + valueLength, position, tailLength);
    memmove(inserted + offset + valueLength, inserted + offset, tailLength);
    memcpy(position, value, valueLength);
    memset(inserted + offset, 1, valueLength);
    text[offset + valueLength + tailLength] = '\0';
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
