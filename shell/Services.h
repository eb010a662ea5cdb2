#ifndef TELVO_SHELL_SERVICES_H
#define TELVO_SHELL_SERVICES_H

// Status line, log pane, watch cursor and the user's login name.
void setStatus(const char *format, ...) __attribute__((format(printf, 1, 2)));
void appendLog(const char *text);
void setBusy(int on);
char *getUserName();

// The status texts that other parts and the tests compare against.
extern const char *const readyText;
extern const char *const viewingText;

#endif
