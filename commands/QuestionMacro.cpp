/*
 * Runs a question dialog titled from the context; OK yields an empty new string, so the command
 * goes on with nothing inserted.
 */
#include "commands/QuestionMacro.h"

#include "commands/CommandContext.h"
#include "dialogs/CDQuestion.h"
#include "util/CopyString.h"

QuestionMacro::QuestionMacro() : CommandMacro("({Q}", 0) {}

char *QuestionMacro::expand(const CommandContext *context)
{
    int result;
    {
        CDQuestion question(context->title ? context->title : "Query Dialog", param);
        result = question.run();
    }
    if (result != dialogOk)
        return nullptr;
    return copyString("");
}
