#ifndef TELVO_COMMANDS_FILEVIEWERS_H
#define TELVO_COMMANDS_FILEVIEWERS_H

#include <cstddef>

class CommandContext;

// VIEWASCII shows at most the first viewAsciiLimit bytes of a file, VIEWHEX
// dumps at most the first viewHexLimit (about four times as much dump): what
// the view takes in a few seconds, and memory a small multiple of it.
const size_t viewAsciiLimit = 32 * 1024 * 1024;
const size_t viewHexLimit = 8 * 1024 * 1024;

int cmdView(CommandContext *context);
int cmdViewAscii(CommandContext *context);
int cmdViewHex(CommandContext *context);

#endif
