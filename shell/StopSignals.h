#ifndef TELVO_SHELL_STOPSIGNALS_H
#define TELVO_SHELL_STOPSIGNALS_H

// SIGTERM, SIGHUP and SIGINT end the program as their default would, wherever
// it waits (a display that never answers included): the handler puts the
// signal back to its default and raises it again. While a synchronous command
// runs, the runner defers them: the handler then only notes the signal and
// wakes the loops through a pipe, and the loop that waits (the working
// dialog's, or processEvents or the shell wait) calls endOnStopSignal, which
// first calls what installStopSignals was handed (main hands it the runner's
// stopRunningCommand, so that the command is stopped as Abort stops it), then
// ends the program. This module knows nothing of commands itself.

// Installs the handler for those of the three signals that were not ignored
// when the program started; an ignored one stays ignored. stopFirst (may be
// null) runs before a deferred signal ends the program. 0 on success, -1 when
// the wake-up pipe cannot be made.
int installStopSignals(void (*stopFirst)());

// Ignores the three signals, for good: for a process of ours that must outlive
// a stop signal meant for us (the log keeper, which answers to our name).
void ignoreStopSignals();

// The read end of the wake-up pipe, which a loop's wait watches; -1 before
// installStopSignals.
int stopSignalFd();

// From now on a stop signal is only noted, for endOnStopSignal: the
// synchronous runner calls it before it starts the command's processes.
void deferStopSignals();

// Ends the deferral once the command's processes are gone; a signal noted
// meanwhile ends the program now, through endOnStopSignal.
void resumeStopSignals();

// Nothing while no signal has been noted. Otherwise calls stopFirst, puts the
// signal back to its default and raises it again, so that the program ends as
// the signal's default would: it does not return.
void endOnStopSignal();

#endif
