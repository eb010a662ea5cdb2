#include "commands/ProgramCommands.h"

int cmdExit(CommandContext *) { return 0; }
int cmdRestart(CommandContext *) { return 0; }
int cmdLaunchBar(CommandContext *) { return 0; }
int cmdAbout(CommandContext *) { return 0; }
int cmdReadDir(CommandContext *) { return 0; }
