#ifndef TELVO_SHELL_LOGKEEPER_H
#define TELVO_SHELL_LOGKEEPER_H

// A program started in the background keeps the log pipe as its standard
// error after we have ended (exit, restart, a signal, a crash). With no
// reader left, its next message would kill it with SIGPIPE. The keeper is a
// small process of its own, made at start-up before the toolkit, that holds a
// read end of the log pipe and waits, reading nothing, until we end; then it
// copies what comes on the log pipe to the standard error we were started
// with (dropped when that cannot be written) until no writer is left, and
// ends. It learns of our end by the end of a pipe whose write end only we
// hold, closed on exec, so that a restart counts as an end too.

// Starts the keeper of the log pipe's read end logRead, which copies to
// terminal once we have ended. It is not our child and stands in a session of
// its own, so no wait of ours collects it and no signal meant for our process
// group reaches it; it ignores the signals that end us, which a kill by our
// name sends it too; it stands in "/". 0 on success; -1 after a line in the
// log when it could not be started: then background programs keep only the
// log pipe, as before.
int startLogKeeper(int logRead, int terminal);

// For a child that never execs (the synchronous runner's intermediate
// process): lets go of our end of the keeper's pipe, so that the keeper does
// not wait for that child once we have ended.
void releaseLogKeeper();

// What the keeper does where close_range is refused: closes every descriptor
// from 3 up but first and second, one by one, as /proc/self/fd lists them
// (or, without /proc, every number below the descriptor limit).
void closeAllButOneByOne(int first, int second);

#endif
