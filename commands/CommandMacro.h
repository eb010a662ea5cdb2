#ifndef TELVO_COMMANDS_COMMANDMACRO_H
#define TELVO_COMMANDS_COMMANDMACRO_H

class CommandContext;

// One command-line macro kind ("({P}", "({A}", ...): its pattern, the
// parameter of the occurrence being expanded and its place in the search.
// expand returns a value allocated with new[] (the caller frees it with
// delete[]), or NULL to cancel the command.
//
// The text operations work on the expander's line: `text` holds `*length`
// characters and a NUL, and `inserted` marks each byte that a macro put into
// the line (1) as opposed to a byte of the configured line (0). Only bytes of
// the configured line can form a pattern or the ")" that closes it, so a file
// name, a path or a typed answer is never taken for a macro.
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

    // Offset of the first occurrence of the pattern that a closing ")"
    // follows; -1 when there is none.
    int find(const char *text, const char *inserted, int length) const;

    // Copies the parameter of the occurrence at position into param (cut to
    // what param holds, which only shortens a displayed label or question: a
    // panel letter is one character) and removes the whole occurrence.
    void parse(char *text, char *inserted, int *length, int position);

    // Inserts value at position, marked as inserted. 0 when the line would
    // not fit into capacity bytes (the line is then unchanged), else 1.
    static int insert(char *text, char *inserted, int *length, int capacity, int position,
                      const char *value);

    int precedes(const CommandMacro *other) const;
};

#endif
