/*
 * Forks a child to run a test body and collects, through a pipe, the text the child writes with
 * reportFromChild. The child's write end is kept in reportFd, so reportFromChild and childReportFd
 * are only useful inside a child started by runInChild.
 */
#include "support/ChildProcess.h"

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int reportFd = -1;

} // namespace

std::string runInChild(const std::function<void()> &body, unsigned timeoutSeconds)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    // Flushed before fork so that buffered output is not written twice, once by each process.
    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        reportFd = fds[1];
        alarm(timeoutSeconds);
        body();
        _exit(3);
    }
    close(fds[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    // End of file comes only once every copy of the write end is closed, which is why the parent
    // closed its own copy first.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, (size_t) n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += " [child status " + std::to_string(status) + "]";
    return text;
}

void reportFromChild(const char *text)
{
    ssize_t ignored = write(reportFd, text, strlen(text));
    (void) ignored;
}

int childReportFd()
{
    return reportFd;
}
