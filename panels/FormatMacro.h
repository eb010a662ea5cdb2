#ifndef TELVO_PANELS_FORMATMACRO_H
#define TELVO_PANELS_FORMATMACRO_H

class DirEntry;

// One "({Name}"-style macro of the list-line format; each kind supplies one
// value of a directory entry, padded or cut to the occurrence's width.
//
// The line being built lives in a text buffer of FormatMacro::textSize bytes
// with a parallel mask: a non-zero mask byte marks a character that an earlier
// value put there. Such characters are never part of a pattern or of the
// closing ")", so a file named "({Name}-30)" is shown as its name instead of
// being expanded again.
class FormatMacro {
public:
    static const int textSize = 8192;
    // No value can be wider than the longest line.
    static const int maxWidth = textSize - 1;

    char *pattern;
    char param[512];
    char printfFormat[32];
    int width;
    int priority;

    FormatMacro(const char *macroPattern, int macroPriority);
    virtual ~FormatMacro();

    FormatMacro(const FormatMacro &) = delete;
    FormatMacro &operator=(const FormatMacro &) = delete;

    // directory: the panel's path (for link targets); most kinds ignore it.
    // A new array of width characters and a NUL (more for a number wider
    // than the width), or NULL when there is no value.
    virtual char *format(const DirEntry *entry, const char *directory) = 0;

    // First occurrence of the pattern in text (outside inserted values) that
    // a ")" follows, or NULL.
    char *find(char *text, const char *inserted);
    // Fills param, width and printfFormat from the occurrence at position and
    // cuts the occurrence out of the text (and its mask).
    void parse(char *text, char *inserted, char *position);
    // Puts value into the text at position and marks it as inserted; what
    // would run past the last character of the text is cut off.
    void insert(char *text, char *inserted, char *position, const char *value);
    int precedes(const FormatMacro *other) const;

protected:
    // Prints value with printfFormat into a new array of width + 1 characters.
    char *padded(const char *value) const;
    // As padded, but a value wider than the width stays whole: a number cut
    // to its first digits would be another number.
    char *whole(const char *value) const;
};

#endif
