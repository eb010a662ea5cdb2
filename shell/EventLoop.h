#ifndef TELVO_SHELL_EVENTLOOP_H
#define TELVO_SHELL_EVENTLOOP_H

#include <cstddef>

// Passes of the program's polling loop until *done is non-zero (never with NULL).
void processEvents(int *done);

// Sleeps until the X connection, the log pipe, viewFd or statusFd (-1: none)
// has something to read, or for at most a few tens of milliseconds, so that
// the toolkit's timers still fire on time. Returns at once when Xlib already
// holds events.
void waitForInput(int statusFd);

// Dispatches everything the toolkit reports pending; 1 when there was anything.
int dispatchPending();

// The program's own diagnostics: one line (or more) to the log. Never blocks on
// the log pipe: when the pipe is full, what waits in it is moved into the log
// pane first. Before start-up it writes to the original standard error.
void logPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Moves at most max bytes waiting in the log pipe into the log pane; returns
// the number of bytes moved.
size_t drainLogPipe(size_t max);

// Moves at most max bytes waiting on viewFd into the output view.
size_t drainViewPipe(size_t max);

#endif
