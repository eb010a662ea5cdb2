#ifndef TELVO_PANELS_OUTPUTFORMAT_H
#define TELVO_PANELS_OUTPUTFORMAT_H

#include "panels/FormatMacro.h"
#include "util/List.h"

class DirEntry;

// Expands a panel's list-line format for one entry into `text`.
class OutputFormat : public List<FormatMacro> {
public:
    char *match;
    char text[8192];

    OutputFormat();
    ~OutputFormat();

    // directory is the panel's path, used to read link targets. 1 when every
    // macro had a value; the line is left in text.
    int format(const DirEntry *entry, const char *lineFormat, const char *directory);
};

#endif
