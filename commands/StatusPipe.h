#ifndef TELVO_COMMANDS_STATUSPIPE_H
#define TELVO_COMMANDS_STATUSPIPE_H

#include <cstdint>

// The words on the status pipe of a SYNC command, written by its intermediate
// process (commands/ProcessRunner) and read by the working dialog
// (dialogs/CDWorking), each a 32-bit word that counts only once all four of
// its bytes are read: the command's process id; then statusEndMarker once the
// command has ended; then its exit code, or statusNoExitCode when it has none.
// When no command process could be made, the pid is left out.
typedef int32_t StatusWord;

// No process id is ever -1, so the marker cannot be taken for one.
const StatusWord statusEndMarker = -1;
// Written when the command could not be made or waited for; the runner then
// returns -1 (a run that failed), not this word taken for an exit code.
const StatusWord statusNoExitCode = -1;

#endif
