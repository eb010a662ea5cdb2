#ifndef TELVO_PANELS_FORMATMACRO_H
#define TELVO_PANELS_FORMATMACRO_H

class DirEntry;

// One "({Name}"-style macro of the list-line format; each kind supplies one
// value of a directory entry, padded or cut to the occurrence's width.
class FormatMacro {
public:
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
    virtual char *format(const DirEntry *entry, const char *directory) = 0;

    char *find(char *text);
    void parse(char *position);
    void insert(char *position, const char *value);
    int precedes(const FormatMacro *other) const;
};

#endif
