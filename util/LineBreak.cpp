/*
 * Breaks text into lines whose width, measured by the caller's callback, is at most room, and
 * writes them into a bounded NUL-terminated buffer. breakIntoLines splits the text at each
 * newline, asks firstLine how many bytes of the rest fit, copies them through Output, skips the
 * blanks at each break and adds a newline. Output refuses any piece that would leave no byte for
 * the NUL; the call then returns 0, with what fitted so far left in place.
 */
#include "util/LineBreak.h"

#include <cstring>

namespace {

class Output {
public:
    // Writes the NUL at once, so even a run that stops on its first piece leaves a valid string.
    Output(char *out, size_t size) : out(out), size(size) { out[0] = '\0'; }

    bool put(const char *bytes, size_t length)
    {
        // Keeps one byte free for the NUL: with size 4, "one" (3 bytes) fits.
        if (length >= size - used) {
            complete = false;
            return false;
        }
        memcpy(out + used, bytes, length);
        used += length;
        out[used] = '\0';
        return true;
    }

    bool complete = true;

private:
    char *out;
    size_t size;
    size_t used = 0;
};

bool continuationByte(char c) { return ((unsigned char) c & 0xc0) == 0x80; }

// The bytes of the paragraph [start, end) that go onto its first line.
size_t firstLine(const char *start, const char *end, int room, LineWidth width, void *data)
{
    size_t length = (size_t) (end - start);
    if (width(start, length, data) <= room)
        return length;
    // The longest run of whole words that fits.
    size_t fits = 0;
    for (const char *blank = start + 1; blank < end; blank++) {
        // Only the first blank of a run ends a candidate line, so "one  two" at room 4 breaks
        // after "one".
        if (*blank != ' ' || blank[-1] == ' ')
            continue;
        if (width(start, (size_t) (blank - start), data) > room)
            break;
        fits = (size_t) (blank - start);
    }
    if (fits > 0)
        return fits;
    // A word wider than room: as many characters as fit, at least one.
    size_t taken = 1;
    while (taken < length && continuationByte(start[taken]))
        taken++;
    for (;;) {
        size_t next = taken + 1;
        while (next < length && continuationByte(start[next]))
            next++;
        // next passes length once the last character has been taken, and the word's remainder is
        // returned.
        if (next > length || width(start, next, data) > room)
            return taken;
        taken = next;
    }
}

} // namespace

int breakIntoLines(const char *text, char *out, size_t outSize, int room, LineWidth width, void *data)
{
    if (outSize == 0)
        return 0;
    Output output(out, outSize);
    const char *paragraph = text;
    for (;;) {
        const char *end = strchr(paragraph, '\n');
        if (end == nullptr)
            end = paragraph + strlen(paragraph);
        const char *line = paragraph;
        while (end - line > 0) {
            size_t length = firstLine(line, end, room, width, data);
            if (!output.put(line, length))
                return 0;
            line += length;
            // The blanks where the line ends give way to the break.
            while (line < end && *line == ' ')
                line++;
            // The newline goes in only when more of this paragraph follows, so no blank-line break
            // is added at a paragraph's end.
            if (line < end && !output.put("\n", 1))
                return 0;
        }
        // Only the last paragraph ends at the NUL; every other paragraph ends at a '\n', which is
        // copied next.
        if (*end == '\0')
            break;
        if (!output.put("\n", 1))
            return 0;
        paragraph = end + 1;
    }
    return output.complete ? 1 : 0;
}
