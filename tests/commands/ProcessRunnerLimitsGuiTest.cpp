// SYNC where the system refuses what a run needs: descriptors for its pipes,
// processes for its children. Each case runs in a forked child that cuts its
// own limits and opens its own connection to the display; this process never
// opens one, so no two processes share it.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commands/ProcessRunner.h"
#include "shell/globals.h"
#include "support/ChildProcess.h"
#include "support/CommandTestSupport.h"
#include "support/GuiTestSupport.h"

namespace {

const int unlimited = -1;

struct LimitCase {
    const char *label;
    int freeDescriptors;  // descriptors left free below the limit
    int processes;        // processes the child's user may have, itself included
    const char *log;
};

// Lowers the descriptor limit so that exactly count descriptors are still free.
bool leaveFreeDescriptors(int count)
{
    int found = 0;
    for (int fd = 0; fd < 65536; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (found++ < count)
            continue;
        struct rlimit limit;
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
        limit.rlim_cur = (rlim_t) fd;
        return setrlimit(RLIMIT_NOFILE, &limit) == 0;
    }
    return false;
}

// The superuser is not held by the process limit: the child becomes a user
// of its own that has no other process.
bool allowProcesses(int count)
{
    uid_t user = 200000 + (uid_t) getpid();
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(user, user, user) != 0 || setresuid(user, user, user) != 0))
        return false;
    struct rlimit limit = {(rlim_t) count, (rlim_t) count};
    return setrlimit(RLIMIT_NPROC, &limit) == 0;
}

int openDescriptors()
{
    int count = 0;
    DIR *fds = opendir("/proc/self/fd");
    if (fds == nullptr)
        return -1;
    while (struct dirent *entry = readdir(fds))
        if (entry->d_name[0] != '.')
            count++;
    closedir(fds);
    return count - 1;  // the directory's own
}

std::string identity(int fd)
{
    struct stat status;
    if (fstat(fd, &status) != 0)
        return "closed";
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

// What SYNC of a command that would succeed gives under the case's limits,
// and whether it left the process as it found it.
std::string runUnderLimits(const LimitCase &c)
{
    return runInChild([&c] {
        startMainWindowForTests();
        // A first run without limits: the sanitizers' checks of dynamic
        // types then need no descriptor of their own under the limits.
        if (invokeCommand(cmdSync, "true") != 0)
            _exit(3);
        size_t logBefore = logContents().size();
        std::string standardOutput = identity(1);
        int descriptors = openDescriptors();
        struct rlimit descriptorLimit;
        if (getrlimit(RLIMIT_NOFILE, &descriptorLimit) != 0)
            _exit(4);
        if (c.freeDescriptors != unlimited && !leaveFreeDescriptors(c.freeDescriptors))
            _exit(5);
        if (c.processes != unlimited && !allowProcesses(c.processes))
            _exit(6);
        int result = invokeCommand(cmdSync, "true");
        // Room again to look at what the run left.
        if (setrlimit(RLIMIT_NOFILE, &descriptorLimit) != 0)
            _exit(7);
        std::string report = "result " + std::to_string(result) + ", log [" + logContents().substr(logBefore) + "]";
        if (identity(1) != standardOutput)
            report += ", standard output not given back";
        if (viewFd != -1)
            report += ", viewFd left open";
        if (openDescriptors() != descriptors)
            report += ", " + std::to_string(openDescriptors() - descriptors) + " descriptors more";
        if (waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD)
            report += ", a child left";
        reportFromChild(report.c_str());
        _exit(0);
    });
}

} // namespace

TEST(ProcessRunnerLimitsGuiTest, EachRefusalFailsTheRunAndLeavesNothingBehind)
{
    const LimitCase cases[] = {
        {"no descriptor for the output pipe", 0, unlimited, "Can't create pipe!\n"},
        {"no descriptor to save standard output", 2, unlimited, "Can't duplicate stdin!\n"},
        {"no descriptor for the status pipe", 3, unlimited, ""},
        {"no process for the intermediate", unlimited, 1, ""},
        {"no process for the command", unlimited, 2, ""},
    };
    std::string skipped;
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Only a user of its own has a process count that is known.
        if (c.processes > 1 && geteuid() != 0) {
            skipped += std::string(skipped.empty() ? "" : ", ") + c.label;
            continue;
        }
        EXPECT_EQ(runUnderLimits(c), "result -1, log [" + std::string(c.log) + "]");
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped << ": needs the superuser to become a user of its own";
}

// The limits above bite only where they are meant to: with one descriptor
// or one process more, the same command runs.
TEST(ProcessRunnerLimitsGuiTest, OneMoreOfEachIsEnough)
{
    EXPECT_EQ(runUnderLimits({"descriptors", 5, unlimited, ""}), "result 0, log []");
    if (geteuid() != 0)
        GTEST_SKIP() << "processes: needs the superuser to become a user of its own";
    EXPECT_EQ(runUnderLimits({"processes", unlimited, 3, ""}), "result 0, log []");
}
