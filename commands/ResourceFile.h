#ifndef TELVO_COMMANDS_RESOURCEFILE_H
#define TELVO_COMMANDS_RESOURCEFILE_H

#include <cstdio>

// The field store of one configuration line: room for this many fields.
const int resourceFieldSlots = 16;

// The configuration read when the user has none of his own.
extern const char globalResourceFileName[];

// Finds, reads and parses telvorc into the global lists, then sorts them;
// ends the process with status 1 when no configuration file opens.
void readResourceFile();

// Opens "$HOME/.telvorc" when HOME is set and the name fits, else globalName;
// NULL when neither opens.
FILE *openResourceFile(const char *globalName);

// Reads the stream to its end and acts on every line; does not close it.
void parseResourceFile(FILE *file);

// Cuts a line into its bracketed fields, in place; fields has
// resourceFieldSlots slots. Returns the number of "]" on the line, which may
// exceed the slots: only the first resourceFieldSlots fields are stored.
int splitFields(char *line, char **fields);

#endif
