#ifndef TELVO_SHELL_PIPEDRAIN_H
#define TELVO_SHELL_PIPEDRAIN_H

#include <cstddef>

// Moving what the log pipe and a synchronous command's output pipe hold into
// the log pane and the output view, in large pieces: for the working dialog's
// loop, the wait for a notify or ASYNC shell, SYNC's last look at its output
// pipe once the command has ended, and logPrintf when the log pipe is full.

// What one pass of the working dialog's loop, or of the shell wait, takes at
// most from each pipe, so that a command writing without end cannot starve
// the rest of the pass (the toolkit and the Abort button, the shell's end).
// As much as SYNC's output pipe holds (pipeSize): a pass then empties it.
extern size_t drainPassLimit;

// Moves at most max bytes waiting in the log pipe into the log pane; returns
// the number of bytes moved. logPrintf calls it when the pipe is full.
size_t drainLogPipe(size_t max);

// Moves at most max bytes waiting on viewFd into the output view.
size_t drainViewPipe(size_t max);

#endif
