#ifndef TELVO_COMMANDS_RESOURCEPARSER_H
#define TELVO_COMMANDS_RESOURCEPARSER_H

#include <cstdio>

// Reading telvorc as text: lines, section words and bracketed fields. What a
// record makes is left to the caller, so this part needs no program state.

// The field store of one configuration line: room for this many fields.
const int resourceFieldSlots = 16;

enum ResourceSection { noSection, typeCheckSection, buttonSection, menuSection, popupSection, mainSection };

// Acts on one record of a section: 1 when it was taken, 0 for a parse error.
typedef int (*ResourceRecordFunction)(ResourceSection section, int count, char **fields);

// Reads the stream to its end, hands every record inside a section to record
// and reports "parse error in line N" on standard output and in the log for
// what cannot be read or is refused; does not close the stream. 0, or the
// error number of a read that failed.
int parseResourceLines(FILE *file, ResourceRecordFunction record);

// Cuts a line into its bracketed fields, in place; fields has
// resourceFieldSlots slots. Returns the number of "]" on the line, which may
// exceed the slots: only the first resourceFieldSlots fields are stored.
int splitFields(char *line, char **fields);

#endif
