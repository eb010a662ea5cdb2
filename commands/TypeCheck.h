#ifndef TELVO_COMMANDS_TYPECHECK_H
#define TELVO_COMMANDS_TYPECHECK_H

#include "commands/CommandEntry.h"

class DirEntry;

// A file type: a command entry with a test that decides whether a
// double-clicked entry is of this type.
class TypeCheck : public CommandEntry {
public:
    TypeCheck(const char *typeName, CommandFunction commandFunction, int typePriority,
              const char *line, const char *notifyCommand);
    ~TypeCheck() override;

    // 1 when the entry is of this type. The entry's name is resolved against
    // the working directory, which is the active panel's.
    virtual int matches(const DirEntry *entry) = 0;
};

#endif
