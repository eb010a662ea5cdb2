/*
 * Expands with background 0, then reports only whether splitting found any word, not how many.
 */
#include "commands/FirstWord.h"

#include "commands/CommandLineQuoting.h"
#include "shell/globals.h"

int expandFirstWord(CommandContext *context, char **argv, int argvSize)
{
    if (commandExpander.expand(context, 0) == 0)
        return -1;
    return splitCommandLine(commandExpander.text, argv, argvSize) == 0 ? 0 : 1;
}
