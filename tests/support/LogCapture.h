#ifndef TELVO_TESTS_SUPPORT_LOGCAPTURE_H
#define TELVO_TESTS_SUPPORT_LOGCAPTURE_H

#include <functional>
#include <string>

// Puts the log pipe behind standard error as main does, so that logPrintf
// output can be read back (startToolkitForTests starts here too). Safe to
// call more than once; sanitizer reports still reach the terminal.
void startLogCaptureForTests();

// What was written to the log since the previous call (or since the start).
std::string newLogText();

// Runs body in a forked child that has dropped to user and group 65534
// (nobody) when it was root, for cases where root's permissions would not
// bite; an ordinary user stays who it is. Returns what
// body returned, followed by " [child status N]" when the child failed.
std::string runUnprivileged(const std::function<std::string()> &body);

#endif
