#ifndef TELVO_UTIL_PIPESIZE_H
#define TELVO_UTIL_PIPESIZE_H

// What the log pipe and a synchronous command's output pipe are enlarged to:
// the most F_SETPIPE_SZ gives without privileges. A pass of the working
// dialog takes as much from each pipe, so one pass can empty it.
const int pipeSize = 1 << 20;

#endif
