#ifndef TELVO_SHELL_EVENTLOOP_H
#define TELVO_SHELL_EVENTLOOP_H

#include <cstddef>

// The shell's files that run the loop log as well: logPrintf comes with it.
#include "util/Log.h"

// Passes of the program's polling loop until *done is non-zero; with NULL,
// for ever.
void processEvents(int *done);

// Moves at most max bytes waiting in the log pipe into the log pane; returns
// the number of bytes moved. logPrintf calls it when the pipe is full.
size_t drainLogPipe(size_t max);

// Moves at most max bytes waiting on viewFd into the output view.
size_t drainViewPipe(size_t max);

#endif
