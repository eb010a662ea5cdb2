#ifndef TELVO_COMMANDS_DIRCHECK_H
#define TELVO_COMMANDS_DIRCHECK_H

#include "commands/TypeCheck.h"

// File type "DIR": a directory, or a symbolic link to one.
class DirCheck : public TypeCheck {
public:
    DirCheck(const char *typeName, CommandFunction commandFunction, int typePriority, const char *line,
             const char *notifyCommand);
    ~DirCheck() override;

    int matches(const DirEntry *entry) override;
};

#endif
