/*
 * Finds, cuts out and inserts macro occurrences in a line held as text plus a parallel mask,
 * keeping both arrays aligned byte for byte. A caller finds an occurrence with maskedFind, removes
 * it and takes its parameter with maskedCut, then places the value at that offset with
 * maskedInsert, whose mask marks keep later searches from matching it.
 */
#include "util/MaskedLine.h"

#include <cstring>

namespace {

const char cutMark[] = "...";
const size_t cutMarkLength = sizeof cutMark - 1;

// The first written ")" at or after from; -1 when there is none.
int writtenClosing(const char *text, const char *mask, int length, int from)
{
    const char *end = text + length;
    for (const char *p = text + from; p < end; p++) {
        // memchr jumps straight to the next ")"; when that one is masked, the loop's p++ resumes
        // the search just past it.
        p = (const char *) memchr(p, ')', (size_t) (end - p));
        if (p == nullptr)
            return -1;
        if (!mask[p - text])
            return (int) (p - text);
    }
    return -1;
}

} // namespace

int maskedFind(const char *text, const char *mask, int length, const char *pattern)
{
    int patternLength = (int) strlen(pattern);
    // strstr searches the NUL-terminated text, so a hit reaching past length ends the search
    // below.
    for (const char *hit = strstr(text, pattern); hit != nullptr; hit = strstr(hit + 1, pattern)) {
        int offset = (int) (hit - text);
        if (offset + patternLength > length)
            break;
        bool written = true;
        for (int i = 0; i < patternLength && written; i++)
            written = !mask[offset + i];
        if (!written)
            continue;
        // No ")" after the first written occurrence means none after any later one.
        return writtenClosing(text, mask, length, offset + patternLength) < 0 ? -1 : offset;
    }
    return -1;
}

int maskedCut(char *text, char *mask, int *length, int position, int patternLength, char *param,
              size_t paramSize)
{
    int start = position + patternLength;
    int close = writtenClosing(text, mask, *length, start);
    if (close < 0) {
        param[0] = '\0';
        return 0;
    }
    size_t paramLength = (size_t) (close - start);
    if (paramLength <= paramSize - 1) {
        memcpy(param, text + start, paramLength);
        param[paramLength] = '\0';
    } else {
        // A question cut without a sign would hide what its OK does.
        size_t keep = paramSize - 1 > cutMarkLength ? paramSize - 1 - cutMarkLength : 0;
        // Whole characters only: never the first bytes of a UTF-8 sequence.
        while (keep > 0 && ((unsigned char) text[start + keep] & 0xc0) == 0x80)
            keep--;
        memcpy(param, text + start, keep);
        // The mark gets what room keep leaves, at most three bytes: with paramSize 8 and a
        // ten-byte parameter, keep is 4 and param becomes "abcd...".
        size_t mark = paramSize - 1 - keep < cutMarkLength ? paramSize - 1 - keep : cutMarkLength;
        memcpy(param + keep, cutMark, mark);
        param[keep + mark] = '\0';
    }

    int rest = *length - (close + 1);
    // rest + 1 moves the NUL as well; the mask has no terminator, so only rest bytes of it move.
    memmove(text + position, text + close + 1, (size_t) rest + 1);
    memmove(mask + position, mask + close + 1, (size_t) rest);
    *length -= close + 1 - position;
    return 1;
}

int maskedInsert(char *text, char *mask, int *length, int capacity, int position, const char *value)
{
    size_t limit = (size_t) capacity - 1;
    size_t offset = (size_t) position;
    size_t valueLength = strlen(value);
    size_t tailLength = (size_t) *length - offset;
    // whole is judged before the clamping below shortens value and tail.
    int whole = offset + valueLength + tailLength <= limit;
    if (offset >= limit)
        return whole;
    if (valueLength > limit - offset)
        valueLength = limit - offset;
    if (tailLength > limit - offset - valueLength)
        tailLength = limit - offset - valueLength;
    // The tail moves first, so the value copied next cannot overwrite bytes not yet moved. With
    // capacity 10, length 6, position 4 and value "abcd", 4 + 4 + 2 exceeds 9, so the tail keeps 1
    // byte and length becomes 9.
    memmove(text + offset + valueLength, text + offset, tailLength);
    memmove(mask + offset + valueLength, mask + offset, tailLength);
    memcpy(text + offset, value, valueLength);
    memset(mask + offset, 1, valueLength);
    text[offset + valueLength + tailLength] = '\0';
    *length = (int) (offset + valueLength + tailLength);
    return whole;
}
