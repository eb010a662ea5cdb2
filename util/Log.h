#ifndef TELVO_UTIL_LOG_H
#define TELVO_UTIL_LOG_H

#include <cstddef>

// The program's own diagnostics, for every part of it, display-free code
// included: nothing here needs X or the shell.

// One line (or more) to the log. Never blocks on the log pipe: when the pipe
// is full, what waits in it is moved into the log pane first. Before start-up
// has opened the pipe it writes to the original standard error.
void logPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The one line of a failed system call: "<call>() failed, errno = <error>".
void logCallFailure(const char *call, int error);

// The line of a viewer that shows only the first limit bytes (a whole number
// of MiB) of name's text: "<name>: only the first <N> MiB are shown", then,
// when leftOut is not 0, how many more bytes were left out.
void logShownPart(const char *name, size_t limit, unsigned long long leftOut);

// Connects logPrintf to the log pipe; start-up does this once it has opened
// the pipe. writeFd is the pipe's private non-blocking writer (-1: none);
// drain moves at most max bytes waiting in the pipe into the log pane and
// returns how many it moved.
void setLogPipe(int writeFd, size_t (*drain)(size_t max));

#endif
