#ifndef TELVO_COMMANDS_BINCHECK_H
#define TELVO_COMMANDS_BINCHECK_H

#include "commands/TypeCheck.h"

// File type "BIN": a byte sequence, configured as hexadecimal digit pairs,
// found at a fixed offset in the file.
class BinCheck : public TypeCheck {
public:
    char *bytes;
    int length;
    int offset;

    BinCheck(const char *typeName, CommandFunction commandFunction, int typePriority, const char *line,
             const char *notifyCommand, const char *sequence, int fileOffset);
    ~BinCheck() override;

    int matches(const DirEntry *entry) override;
};

#endif
