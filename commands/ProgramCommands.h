/*
 * Declares the program-level commands; each takes the command's context and returns an int, like
 * the other command functions.
 */
#ifndef TELVO_COMMANDS_PROGRAMCOMMANDS_H
#define TELVO_COMMANDS_PROGRAMCOMMANDS_H

class CommandContext;

// EXIT, RESTART, LAUNCHBAR, ABOUT and READDIR.
int cmdExit(CommandContext *context);
int cmdRestart(CommandContext *context);
int cmdLaunchBar(CommandContext *context);
int cmdAbout(CommandContext *context);
int cmdReadDir(CommandContext *context);

#endif
