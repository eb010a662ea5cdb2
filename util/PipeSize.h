#ifndef TELVO_UTIL_PIPESIZE_H
#define TELVO_UTIL_PIPESIZE_H

#include <cstddef>

// What the log pipe and a synchronous command's output pipe are enlarged to:
// the most F_SETPIPE_SZ gives without privileges. A pass of the working
// dialog takes as much from each pipe, so one pass can empty it.
const int pipeSize = 1 << 20;

// A pipe's capacity before it is enlarged: what logPrintf moves out of a full
// log pipe in one step before it writes again.
const size_t defaultPipeSize = 65536;

// One read of a pass of the main loop (processEvents), from each pipe: at most this many
// bytes, with room for a NUL behind them. The large drains read in blocks of
// whole pieces.
const size_t pipePieceSize = 2047;

#endif
