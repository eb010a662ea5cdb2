#ifndef TELVO_COMMANDS_COMMANDENTRY_H
#define TELVO_COMMANDS_COMMANDENTRY_H

#include "commands/Command.h"

class DirEntry;

// One configured binding (button, menu item, popup item, file type): label,
// internal command, priority, command line and notify command.
class CommandEntry : public Command {
public:
    char *commandLine;
    char *notify;

    CommandEntry(const char *label, CommandFunction commandFunction, int entryPriority,
                 const char *line, const char *notifyCommand);
    ~CommandEntry() override;

    // Higher priority first.
    int precedes(const Command *other) const override;

    int invoke(DirEntry *entry);
    void execute(DirEntry *entry);
};

#endif
