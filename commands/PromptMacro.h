#ifndef TELVO_COMMANDS_PROMPTMACRO_H
#define TELVO_COMMANDS_PROMPTMACRO_H

#include "commands/CommandMacro.h"

// "({QS}label)": asks for a text; the answer is inserted as typed.
class PromptMacro : public CommandMacro {
public:
    PromptMacro();
    char *expand(const CommandContext *context) override;

    // The prompt of "({QS}" and "({QSa}": titled with the context's title
    // (else "Prompt Dialog"), labelled label, its field preset with initial.
    // The answer as typed in a new[] array; NULL when the dialog ends other
    // than with OK.
    static char *ask(const CommandContext *context, const char *label, const char *initial);
};

#endif
