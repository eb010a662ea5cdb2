#ifndef TELVO_SHELL_SERVICES_H
#define TELVO_SHELL_SERVICES_H

#include <cstddef>

// Status line, log pane, watch cursor and the user's login name.
void setStatus(const char *format, ...) __attribute__((format(printf, 1, 2)));
void appendLog(const char *text);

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
