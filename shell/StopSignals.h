#ifndef TELVO_SHELL_STOPSIGNALS_H
#define TELVO_SHELL_STOPSIGNALS_H

// SIGTERM, SIGHUP and SIGINT end the program as a window-manager close does:
// the running synchronous command is stopped as Abort stops it first. The
// handler only notes the signal and wakes the loops through a pipe; the loops
// (processEvents, the working dialog's, the shell wait) then call
// endOnStopSignal.

// Installs the handler for those of the three signals that were not ignored
// when the program started; an ignored one stays ignored. 0 on success, -1
// when the wake-up pipe cannot be made.
int installStopSignals();

// The read end of the wake-up pipe, which a loop's wait watches; -1 before
// installStopSignals.
int stopSignalFd();

// Nothing while no signal has come. Otherwise stops the running command, puts
// the signal back to its default and raises it again, so that the program ends
// as the signal's default would: it does not return.
void endOnStopSignal();

#endif
