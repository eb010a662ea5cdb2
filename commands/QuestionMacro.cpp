#include "commands/QuestionMacro.h"

#include "commands/CommandContext.h"
#include "dialogs/CDQuestion.h"

QuestionMacro::QuestionMacro() : CommandMacro("({Q}", 0) {}

char *QuestionMacro::expand(const CommandContext *context)
{
    int result;
    {
        CDQuestion question(context->title ? context->title : "Query Dialog", param);
        result = question.run();
    }
    if (result != 1)
        return nullptr;
    char *empty = new char[1];
    empty[0] = '\0';
    return empty;
}
