#ifndef TELVO_COMMANDS_PROCESSRUNNER_H
#define TELVO_COMMANDS_PROCESSRUNNER_H

class CommandContext;

// Runs argv with a working dialog; the exit code, 0 after Abort, -1 on failure.
// The command and its intermediate process begin with every signal at its
// default and none blocked; they read the program's standard input.
int runSynchronous(const char *title, char **argv);

// Abort of a running command: SIGHUP to the command when its id is known
// (not 0) and to the processes it started, SIGTERM to the intermediate
// process, which is then waited for; SIGKILL when it has not ended shortly after.
void abortCommand(int commandPid, int intermediatePid);

// Stops the SYNC command that runs now as Abort does; nothing when none runs.
// Called before the program ends: on a window-manager close, and for a stop
// signal (main hands it to installStopSignals).
void stopRunningCommand();

// Runs line through "/bin/sh -c" with the program's environment as system()
// does and returns the same status, while the log pipe keeps moving into the
// log pane. The shell begins as system() begins it: with the dispositions and
// the mask the program has, except that a signal the program catches is at
// its default. The notify and ASYNC commands run through it.
int runShellCommand(const char *line);

int cmdSync(CommandContext *context);
int cmdAsync(CommandContext *context);

// Keeps the X connection out of every program we start.
void closeDisplayOnExec();

#endif
