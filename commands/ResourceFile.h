#ifndef TELVO_COMMANDS_RESOURCEFILE_H
#define TELVO_COMMANDS_RESOURCEFILE_H

#include <cstdio>

// The field store of one configuration line: room for this many fields.
const int resourceFieldSlots = 16;

// The name of the configuration file that was opened fits this many bytes.
const int resourceNameSize = 256;

// The configuration read when the user has none of his own.
extern const char globalResourceFileName[];

// Finds, reads and parses telvorc into the global lists, then sorts them;
// ends the process with status 1 when no configuration file opens or the one
// that opens cannot be read.
void readResourceFile();

// Opens "$HOME/.telvorc" when HOME is set and the name fits, else globalName;
// NULL when neither opens. openedName, when given, receives the name of the
// file that opened (resourceNameSize bytes).
FILE *openResourceFile(const char *globalName, char *openedName = nullptr);

// Reads the stream to its end and acts on every line, however long; does not
// close it. 0, or the error number of a read that failed.
int parseResourceFile(FILE *file);

// Cuts a line into its bracketed fields, in place; fields has
// resourceFieldSlots slots. Returns the number of "]" on the line, which may
// exceed the slots: only the first resourceFieldSlots fields are stored.
int splitFields(char *line, char **fields);

#endif
