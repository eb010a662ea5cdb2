#ifndef TELVO_COMMANDS_EXECCHECK_H
#define TELVO_COMMANDS_EXECCHECK_H

#include "commands/TypeCheck.h"

// File type "EXEC": a file (or link to a non-directory) that the real user may
// read and execute by its permission bits.
class ExecCheck : public TypeCheck {
public:
    ExecCheck(const char *typeName, CommandFunction commandFunction, int typePriority, const char *line,
              const char *notifyCommand);
    ~ExecCheck() override;

    int matches(const DirEntry *entry) override;
};

#endif
