#ifndef TELVO_SHELL_EVENTLOOP_H
#define TELVO_SHELL_EVENTLOOP_H

#include <cstddef>

// Passes of the program's event loop until *done is non-zero; with NULL,
// for ever. A stop signal noted while a synchronous command runs ends the
// program from here (endOnStopSignal).
void processEvents(int *done);

// Sleeps until the X connection, the log pipe, viewFd, statusFd (-1: none)
// or the stop signals' pipe has something to read, or the toolkit's next
// timer is due. Returns at once when Xlib already holds events.
void waitForInput(int statusFd);

// Dispatches everything the toolkit reports pending; 1 when there was anything.
int dispatchPending();

#endif
