#ifndef TELVO_COMMANDS_PROCESSTREE_H
#define TELVO_COMMANDS_PROCESSTREE_H

#include <sys/types.h>
#include <vector>

// The processes that root started itself, and theirs at every depth, as /proc
// shows them now: once root has gone they would belong to init, out of reach.
// Abort uses it to hang up what a command started. Empty when /proc cannot be read.
std::vector<pid_t> descendantsOf(pid_t root);

#endif
