#ifndef TELVO_COMMANDS_RESOURCEFILE_H
#define TELVO_COMMANDS_RESOURCEFILE_H

#include <cstdio>

// Finds, reads and parses telvorc into the global lists; ends the process
// with status 1 when no configuration file opens.
void readResourceFile();
void parseResourceFile(FILE *file);

// Cuts a line into its bracketed fields, in place; returns the field count.
int splitFields(char *line, char **fields);

#endif
