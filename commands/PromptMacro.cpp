#include "commands/PromptMacro.h"

#include "commands/CommandContext.h"
#include "dialogs/CDPrompt.h"

PromptMacro::PromptMacro() : CommandMacro("({QS}", 0) {}

char *PromptMacro::expand(const CommandContext *context)
{
    char *answer = new char[1024];
    answer[0] = '\0';
    int result;
    {
        CDPrompt prompt(context->title ? context->title : "Prompt Dialog", param, answer, "");
        result = prompt.run();
    }
    if (result != 1) {
        delete[] answer;
        return nullptr;
    }
    return answer;
}
