#ifndef TELVO_COMMANDS_FIRSTWORD_H
#define TELVO_COMMANDS_FIRSTWORD_H

class CommandContext;

// The expansion of the commands that use only the first word of their line:
// the viewers, READDIR and the selection commands.

// The argument array of those commands.
enum { shortArgvSize = 16 };

// Expands the context's line (background 0) into the global expander and
// splits it into argv: 1 when argv[0] is the first word, 0 when the line
// holds no word, -1 when the expansion was cancelled or failed.
int expandFirstWord(CommandContext *context, char **argv, int argvSize);

#endif
