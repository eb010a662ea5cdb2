#ifndef TELVO_COMMANDS_DEFAULTCHECK_H
#define TELVO_COMMANDS_DEFAULTCHECK_H

#include "commands/TypeCheck.h"

// File type "DEFAULT": anything from which one byte can be read.
class DefaultCheck : public TypeCheck {
public:
    DefaultCheck(const char *typeName, CommandFunction commandFunction, int typePriority, const char *line,
                 const char *notifyCommand);
    ~DefaultCheck() override;

    int matches(const DirEntry *entry) override;
};

#endif
