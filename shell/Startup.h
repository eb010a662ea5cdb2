#ifndef TELVO_SHELL_STARTUP_H
#define TELVO_SHELL_STARTUP_H

// The start-up steps that main runs and the GUI tests repeat.

// Puts a pipe behind standard error (its read end becomes logFd), after
// putting /dev/null on each of descriptors 0, 1 and 2 that is closed and
// keeping a copy of the standard error we were started with (startupStderr);
// 0 on success, -1 when a step failed, which it has reported with
// startupFailed as "<call>() failed" ("pipe() failed" for the pipe itself).
int setUpLogPipe();

// Why the start-up cannot go on: message and a line end on standard output,
// where scripts that start us read it, written out at once.
void startupFailed(const char *message);

// Initialises the toolkit with class "Telvo", the fallback resources, the
// title and the size; 0 on success, 1 when no shell, 2 when no display.
int initToolkit(int *argc, char **argv);

// The last steps before the loop, once the panels show: the welcome banner in
// the status line, the "running on" line in the log and, for the superuser,
// the warning, which waits for OK.
void welcomeUser();

#endif
