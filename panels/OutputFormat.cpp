#include "panels/OutputFormat.h"

#include <cstring>

#include "panels/DirEntry.h"
#include "panels/FormatDate.h"
#include "panels/FormatGid.h"
#include "panels/FormatMode.h"
#include "panels/FormatName.h"
#include "panels/FormatNameL.h"
#include "panels/FormatSize.h"
#include "panels/FormatUid.h"
#include "util/ShownBytes.h"

OutputFormat::OutputFormat() : match(nullptr)
{
    text[0] = '\0';
    inserted[0] = 0;
    uidMacro = new FormatUid;
    gidMacro = new FormatGid;
    // Each insert goes to the front: the last one inserted is tried first.
    // All have the same priority, so sorting would leave this order as it is.
    insert(new FormatName);
    insert(new FormatMode);
    insert(uidMacro);
    insert(gidMacro);
    insert(new FormatSize);
    insert(new FormatDate);
    insert(new FormatNameL);
}

OutputFormat::~OutputFormat() = default;

int OutputFormat::format(const DirEntry *entry, const char *lineFormat, const char *directory)
{
    size_t length = strlen(lineFormat);
    if (length > sizeof text - 1)
        length = sizeof text - 1;
    memcpy(text, lineFormat, length);
    text[length] = '\0';
    memset(inserted, 0, length + 1);

    // Every round cuts out one occurrence written in the format and adds only
    // inserted characters, which no search looks at: the expansion ends.
    int complete = 1;
    for (FormatMacro *macro = first(); macro != nullptr && complete; macro = next()) {
        while (complete && (match = macro->find(text, inserted)) != nullptr) {
            macro->parse(text, inserted, match);
            char *value = macro->format(entry, directory);
            if (value == nullptr) {
                complete = 0;
            } else {
                macro->insert(text, inserted, match, value);
                delete[] value;
            }
        }
    }
    // The line is only shown: a line feed or a tab in a name would break its
    // row and the columns. Commands take the names from the entries. The
    // format's own text is the user's choice and stays as written.
    markControlBytes(text, inserted);
    return complete;
}

void OutputFormat::startFill()
{
    uidMacro->forgetNames();
    gidMacro->forgetNames();
}
