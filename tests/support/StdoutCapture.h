#ifndef TELVO_TESTS_SUPPORT_STDOUTCAPTURE_H
#define TELVO_TESTS_SUPPORT_STDOUTCAPTURE_H

#include <functional>
#include <string>

// Runs body with descriptor 1 sent to a temporary file and returns what it
// wrote to standard output (stdio flushed before and after).
std::string captureStdout(const std::function<void()> &body);

#endif
