#ifndef TELVO_SHELL_EVENTLOOP_H
#define TELVO_SHELL_EVENTLOOP_H

#include <cstddef>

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

#endif
