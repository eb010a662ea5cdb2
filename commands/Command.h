#ifndef TELVO_COMMANDS_COMMAND_H
#define TELVO_COMMANDS_COMMAND_H

class CommandContext;

// An internal command's function: 0 on success, any other value an error code.
typedef int (*CommandFunction)(CommandContext *context);

// A keyword bound to its function; the base of every configured entry.
class Command {
public:
    char *name;
    CommandFunction function;
    int priority;

    Command(const char *commandName, CommandFunction commandFunction);
    virtual ~Command();

    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    // 1 when this name sorts before the other's, ignoring case.
    virtual int precedes(const Command *other) const;
};

#endif
