#ifndef TELVO_COMMANDS_COMMANDMACRO_H
#define TELVO_COMMANDS_COMMANDMACRO_H

class CommandContext;

// One command-line macro kind ("({P}", "({A}", ...). expand returns a newly
// allocated value, or NULL to cancel the command.
class CommandMacro {
public:
    char *pattern;
    char param[256];
    int priority;

    CommandMacro(const char *macroPattern, int macroPriority);
    virtual ~CommandMacro();

    CommandMacro(const CommandMacro &) = delete;
    CommandMacro &operator=(const CommandMacro &) = delete;

    virtual char *expand(const CommandContext *context) = 0;

    char *find(char *text);
    void parse(char *position);
    void insert(char *position, const char *value);
    int precedes(const CommandMacro *other) const;
};

#endif
