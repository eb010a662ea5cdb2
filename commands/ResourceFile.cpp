#include "commands/ResourceFile.h"

void readResourceFile() {}
void parseResourceFile(FILE *) {}
int splitFields(char *, char **) { return 0; }
