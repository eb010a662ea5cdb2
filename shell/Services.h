#ifndef TELVO_SHELL_SERVICES_H
#define TELVO_SHELL_SERVICES_H

#include <cstddef>

// Status line, log pane, watch cursor and the user's login name.
void setStatus(const char *format, ...) __attribute__((format(printf, 1, 2)));
void appendLog(const char *text);

// XmText measures the whole line that an insertion lengthens, on every
// insertion: a line of megabytes (progress written with carriage returns)
// taken in small pieces would cost time by the square of its length. So
// appendLog holds back text for a last line longer than logLongLine; it goes
// in at once when as much has come as the line holds, when a line end comes,
// or when the toolkit has nothing else to do (but not more often than the
// line's measuring leaves the program most of its time), and each byte of
// the line is measured a few times at most. flushLog puts it in now.
const size_t logLongLine = (size_t) 16 << 10;
void flushLog();

// The log pane keeps at most logTextLimit bytes of its newest text: when it
// would grow past that, old text goes until at most logTextKeep remain, so
// that a flood trims it once every few megabytes, not on every append. The
// cut moves on to the next line start when one comes within logLineSearch
// bytes; text without line ends (progress written with carriage returns)
// is cut where the bound falls, not emptied up to its last line end.
const size_t logTextLimit = (size_t) 8 << 20;
const size_t logTextKeep = (size_t) 6 << 20;
const size_t logLineSearch = (size_t) 64 << 10;
void setBusy(int on);
char *getUserName();

// The status texts that other parts and the tests compare against.
extern const char *const readyText;
extern const char *const viewingText;

#endif
