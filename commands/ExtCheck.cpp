/*
 * Matches an entry whose name ends in the stored extension, byte for byte; the string copyString
 * returns is freed with delete[] by the destructor.
 */
#include "commands/ExtCheck.h"

#include <cstring>

#include "panels/DirEntry.h"
#include "util/CopyString.h"

ExtCheck::ExtCheck(const char *typeName, CommandFunction commandFunction, int typePriority,
                   const char *line, const char *notifyCommand, const char *nameEnding)
    : TypeCheck(typeName, commandFunction, typePriority, line, notifyCommand),
      extension(copyString(nameEnding))
{
}

ExtCheck::~ExtCheck()
{
    delete[] extension;
}

int ExtCheck::matches(const DirEntry *entry)
{
    size_t nameLength = strlen(entry->name);
    size_t endingLength = strlen(extension);
    // A name shorter than the ending cannot match, and the subtraction below would wrap.
    if (nameLength < endingLength)
        return 0;
    // "a.tar.gz" (8) against ".gz" (3) compares from offset 5.
    return strcmp(entry->name + (nameLength - endingLength), extension) == 0 ? 1 : 0;
}
