#include "commands/ProcessRunner.h"

int splitCommandLine(char *, char **argv, int) { argv[0] = nullptr; return 0; }
int runSynchronous(const char *, char **) { return -1; }
int cmdSync(CommandContext *) { return 0; }
int cmdAsync(CommandContext *) { return 0; }
