#include "commands/CommandMacro.h"

#include <cstring>

#include "shell/globals.h"
#include "util/CopyString.h"

CommandMacro::CommandMacro(const char *macroPattern, int macroPriority)
    : pattern(copyString(macroPattern)), priority(macroPriority)
{
    param[0] = '\0';
}

CommandMacro::~CommandMacro()
{
    delete[] pattern;
}

ListBox *CommandMacro::panelOfParam() const
{
    if (param[0] == 'A' && param[1] == '\0')
        return activeListBox;
    if (param[0] == 'P' && param[1] == '\0')
        return passiveListBox;
    return nullptr;
}

// The first ")" of the configured line at or after from; -1 when none.
static int closingParenthesis(const char *text, const char *inserted, int length, int from)
{
    for (int i = from; i < length; i++)
        if (text[i] == ')' && !inserted[i])
            return i;
    return -1;
}

int CommandMacro::find(const char *text, const char *inserted, int length) const
{
    int patternLength = (int) strlen(pattern);
    for (const char *hit = strstr(text, pattern); hit != nullptr; hit = strstr(hit + 1, pattern)) {
        int offset = (int) (hit - text);
        if (offset + patternLength > length)
            break;
        int fromLine = 1;
        for (int i = 0; i < patternLength && fromLine; i++)
            if (inserted[offset + i])
                fromLine = 0;
        if (!fromLine)
            continue;
        // No ")" after the first occurrence means none after any later one.
        return closingParenthesis(text, inserted, length, offset + patternLength) < 0 ? -1 : offset;
    }
    return -1;
}

void CommandMacro::parse(char *text, char *inserted, int *length, int position)
{
    int start = position + (int) strlen(pattern);
    int close = closingParenthesis(text, inserted, *length, start);
    if (close < 0) {
        // find never reports such an occurrence; keep the line as it is.
        param[0] = '\0';
        return;
    }
    int paramLength = close - start;
    if (paramLength > (int) sizeof param - 1)
        paramLength = (int) sizeof param - 1;
    memcpy(param, text + start, (size_t) paramLength);
    param[paramLength] = '\0';

    int removed = close + 1 - position;
    int rest = *length - (close + 1);
    memmove(text + position, text + close + 1, (size_t) rest + 1);
    memmove(inserted + position, inserted + close + 1, (size_t) rest);
    *length -= removed;
}

int CommandMacro::insert(char *text, char *inserted, int *length, int capacity, int position,
                         const char *value)
{
    size_t valueLength = strlen(value);
    if ((size_t) *length + valueLength + 1 > (size_t) capacity)
        return 0;
    int added = (int) valueLength;
    int rest = *length - position;
    memmove(text + position + added, text + position, (size_t) rest + 1);
    memmove(inserted + position + added, inserted + position, (size_t) rest);
    memcpy(text + position, value, valueLength);
    memset(inserted + position, 1, valueLength);
    *length += added;
    return 1;
}

int CommandMacro::precedes(const CommandMacro *other) const
{
    return other->priority < priority ? 1 : 0;
}
