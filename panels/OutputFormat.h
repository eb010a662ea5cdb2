#ifndef TELVO_PANELS_OUTPUTFORMAT_H
#define TELVO_PANELS_OUTPUTFORMAT_H

#include "panels/FormatMacro.h"
#include "util/List.h"

class DirEntry;
class FormatUid;
class FormatGid;

// Expands a panel's list-line format for one entry into `text`. The macros
// are tried in the order NameL, Date, Size, Gid, Uid, Mode, Name; each
// expands every occurrence of its own before the next one is tried.
class OutputFormat : public List<FormatMacro> {
public:
    // The occurrence being expanded; only format sets and reads it, and it
    // means nothing between two calls.
    char *match;
    char text[FormatMacro::textSize];
    // Non-zero where text holds a character of an inserted value.
    char inserted[FormatMacro::textSize];

    OutputFormat();
    ~OutputFormat();

    // directory is the panel's path, used to read link targets. 1 when every
    // macro had a value; the line (at most FormatMacro::textSize - 1
    // characters) is left in text, the control characters of the inserted
    // values shown as marks.
    int format(const DirEntry *entry, const char *lineFormat, const char *directory);

    // Called before the lines of one fill: user and group names are looked up
    // once per fill and reused within it.
    void startFill();

private:
    FormatUid *uidMacro;
    FormatGid *gidMacro;
};

#endif
