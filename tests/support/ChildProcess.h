#ifndef TELVO_TESTS_SUPPORT_CHILDPROCESS_H
#define TELVO_TESTS_SUPPORT_CHILDPROCESS_H

#include <functional>
#include <string>

// Runs body in a forked child and returns everything the child reported
// (reportFromChild), followed by " [child status N]" unless the child exited
// with status 0. body ends the child itself (exit runs the destructors of the
// global objects); a body that returns ends it with status 3. A child still
// running after timeoutSeconds is ended by SIGALRM.
std::string runInChild(const std::function<void()> &body, unsigned timeoutSeconds = 30);

// The child's side: text for runInChild to return. Async-signal-safe.
void reportFromChild(const char *text);

// The descriptor reports go to, in the child.
int childReportFd();

#endif
