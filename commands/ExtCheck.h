#ifndef TELVO_COMMANDS_EXTCHECK_H
#define TELVO_COMMANDS_EXTCHECK_H

#include "commands/TypeCheck.h"

// File type "EXT": a name that ends in the configured extension, case and all.
class ExtCheck : public TypeCheck {
public:
    char *extension;

    ExtCheck(const char *typeName, CommandFunction commandFunction, int typePriority, const char *line,
             const char *notifyCommand, const char *nameEnding);
    ~ExtCheck() override;

    int matches(const DirEntry *entry) override;
};

#endif
