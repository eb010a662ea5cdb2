/*
 * Points the program's log at a pipe for tests, returns the log text written since the previous
 * call, and runs code in a forked child without root rights. newLogText keeps in consumed how much
 * of logContents it has already returned.
 */
#include "support/LogCapture.h"

#include <cstdint>
#include <cstring>
#include <grp.h>
#include <unistd.h>

#include "shell/Startup.h"
#include "shell/globals.h"
#include "support/ChildProcess.h"
#include "support/GuiTestSupport.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TELVO_LOG_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TELVO_LOG_ASAN 1
#endif
#ifdef TELVO_LOG_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Length of the log text that newLogText has already returned.
size_t consumed = 0;

} // namespace

void startLogCaptureForTests()
{
    if (logFd >= 0)
        return;
    if (setUpLogPipe() != 0)
        abort();
#ifdef TELVO_LOG_ASAN
    // Sanitizer reports must reach the terminal, not the log pipe.
    __sanitizer_set_report_fd(reinterpret_cast<void *>(static_cast<intptr_t>(startupStderr)));
#endif
}

std::string newLogText()
{
    std::string all = logContents();
    // A log shorter than what was consumed has been replaced or cleared, so reading starts over
    // from its beginning.
    if (consumed > all.size())
        consumed = 0;
    std::string fresh = all.substr(consumed);
    consumed = all.size();
    return fresh;
}

std::string runUnprivileged(const std::function<std::string()> &body)
{
    return runInChild([&]() {
        // An ordinary user is held by permissions already.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                               setresuid(65534, 65534, 65534) != 0))
            _exit(2);
        std::string result = body();
        reportFromChild(result.c_str());
        _exit(0);
    });
}
