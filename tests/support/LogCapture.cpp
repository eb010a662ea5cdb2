#include "support/LogCapture.h"

#include <cstdint>
#include <cstring>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/Startup.h"
#include "shell/globals.h"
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

size_t consumed = 0;

} // namespace

void startLogCaptureForTests()
{
    if (logFd >= 0)
        return;
    if (setUpLogPipe() != 0)
        abort();
#ifdef TELVO_LOG_ASAN
    __sanitizer_set_report_fd(reinterpret_cast<void *>(static_cast<intptr_t>(startupStderr)));
#endif
}

std::string newLogText()
{
    std::string all = logContents();
    if (consumed > all.size())
        consumed = 0;
    std::string fresh = all.substr(consumed);
    consumed = all.size();
    return fresh;
}

std::string runUnprivileged(const std::function<std::string()> &body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "child failed";
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return "child failed";
    }
    if (child == 0) {
        close(fds[0]);
        if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
            setresuid(65534, 65534, 65534) != 0)
            _exit(2);
        std::string result = body();
        size_t done = 0;
        while (done < result.size()) {
            ssize_t n = write(fds[1], result.data() + done, result.size() - done);
            if (n <= 0)
                _exit(3);
            done += (size_t) n;
        }
        _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, (size_t) n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return result;
}
