/*
 * Expands prompt macros through a prompt dialog: expand asks with an empty preset, while ask owns
 * the answer buffer and hands it on only when the dialog ends with OK.
 */
#include "commands/PromptMacro.h"

#include "commands/CommandContext.h"
#include "dialogs/CDPrompt.h"

PromptMacro::PromptMacro() : CommandMacro("({QS}", 0) {}

char *PromptMacro::expand(const CommandContext *context)
{
    return ask(context, param, "");
}

char *PromptMacro::ask(const CommandContext *context, const char *label, const char *initial)
{
    char *answer = new char[CDPrompt::answerSize];
    answer[0] = '\0';
    int result;
    {
        // The scope ends the dialog before the answer is returned or freed.
        CDPrompt prompt(context->title ? context->title : "Prompt Dialog", label, answer, initial);
        result = prompt.run();
    }
    if (result != dialogOk) {
        delete[] answer;
        return nullptr;
    }
    return answer;
}
