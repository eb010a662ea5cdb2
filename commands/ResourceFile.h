#ifndef TELVO_COMMANDS_RESOURCEFILE_H
#define TELVO_COMMANDS_RESOURCEFILE_H

#include <cstdio>

#include "commands/ResourceParser.h"

// The name of the configuration file that was opened fits this many bytes.
const int resourceNameSize = 256;

// The configuration read when the user has none of his own.
extern const char globalResourceFileName[];

// Finds, reads and parses telvorc into the global lists, then sorts them;
// ends the process with status 1 when no configuration file opens, or the one
// found is no regular file or cannot be read.
void readResourceFile();

// Opens "$HOME/.telvorc" when HOME is set and the name fits, else globalName,
// for reading. NULL when neither opens, or when the one found is no regular
// file: then *refusal (when given) says why, else it is NULL. openedName, when
// given, receives the name of the file found (resourceNameSize bytes).
FILE *openResourceFile(const char *globalName, char *openedName = nullptr, const char **refusal = nullptr);

// Reads the stream to its end and makes what every record asks for in the
// global lists; does not close it. 0, or the error number of a read that failed.
int parseResourceFile(FILE *file);

#endif
