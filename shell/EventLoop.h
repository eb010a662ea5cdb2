#ifndef TELVO_SHELL_EVENTLOOP_H
#define TELVO_SHELL_EVENTLOOP_H

#include <cstddef>

// The shell's files that run the loop log as well: logPrintf comes with it.
#include "util/Log.h"

// Passes of the program's polling loop until *done is non-zero; with NULL,
// for ever.
void processEvents(int *done);

// Sleeps until the X connection, the log pipe, viewFd or statusFd (-1: none)
// has something to read, or for at most a few tens of milliseconds, so that
// the toolkit's timers still fire on time. Returns at once when Xlib already
// holds events.
void waitForInput(int statusFd);

// Dispatches everything the toolkit reports pending; 1 when there was anything.
int dispatchPending();

// Moves at most max bytes waiting in the log pipe into the log pane; returns
// the number of bytes moved. logPrintf calls it when the pipe is full.
size_t drainLogPipe(size_t max);

// Moves at most max bytes waiting on viewFd into the output view.
size_t drainViewPipe(size_t max);

#endif
