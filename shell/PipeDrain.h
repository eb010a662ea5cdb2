#ifndef TELVO_SHELL_PIPEDRAIN_H
#define TELVO_SHELL_PIPEDRAIN_H

#include <cstddef>

// Moving what the log pipe and a synchronous command's output pipe hold into
// the log pane and the output view, in large pieces, for the working dialog
// and for logPrintf when the log pipe is full.

// Moves at most max bytes waiting in the log pipe into the log pane; returns
// the number of bytes moved. logPrintf calls it when the pipe is full.
size_t drainLogPipe(size_t max);

// Moves at most max bytes waiting on viewFd into the output view.
size_t drainViewPipe(size_t max);

#endif
