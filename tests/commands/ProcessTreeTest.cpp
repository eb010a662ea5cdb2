#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "commands/ProcessTree.h"

namespace {

// A chain of processes, each the parent of the next, depth deep below the
// test; every link also has one child that ends at once and is never waited
// for, so zombies stand in the tree as well. Each link names itself with
// parentheses and blanks, as a program may. The pids, nearest first.
std::vector<pid_t> startChain(int depth)
{
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_t first = fork();
    if (first == 0) {
        close(ready[0]);
        for (int level = 0;; level++) {
            prctl(PR_SET_NAME, (unsigned long) ") R 1 (x", 0, 0, 0);
            pid_t self = getpid();
            if (write(ready[1], &self, sizeof self) != (ssize_t) sizeof self)
                _exit(1);
            pid_t zombie = fork();
            if (zombie == 0)
                _exit(0);
            if (zombie > 0 && write(ready[1], &zombie, sizeof zombie) != (ssize_t) sizeof zombie)
                _exit(1);
            if (level + 1 == depth || fork() != 0)
                break;
        }
        // Ends by itself at last, so that a failing run leaves nothing behind.
        alarm(20);
        for (;;)
            pause();
    }
    close(ready[1]);
    std::vector<pid_t> pids;
    pid_t pid;
    for (int i = 0; i < 2 * depth && read(ready[0], &pid, sizeof pid) == (ssize_t) sizeof pid; i++)
        pids.push_back(pid);
    close(ready[0]);
    EXPECT_EQ(pids.size(), (size_t) (2 * depth));
    return pids;
}

void endChain(const std::vector<pid_t> &pids)
{
    for (pid_t pid : pids)
        kill(pid, SIGKILL);
    waitpid(pids.front(), nullptr, 0);
}

std::vector<pid_t> sorted(std::vector<pid_t> pids)
{
    std::sort(pids.begin(), pids.end());
    return pids;
}

TEST(ProcessTreeTest, EveryDepthIsFoundAndNothingAbove)
{
    // The command itself, a child, a grandchild, and one more below.
    for (int depth : {1, 2, 3, 4}) {
        std::vector<pid_t> chain = startChain(depth);
        ASSERT_EQ(chain.size(), (size_t) (2 * depth));
        // The links below the first one, and every link's zombie.
        std::vector<pid_t> below(chain.begin() + 1, chain.end());
        EXPECT_EQ(sorted(descendantsOf(chain.front())), sorted(below)) << "depth " << depth;
        if (depth >= 3) {
            // From the middle: only what lies below it, never its parent.
            std::vector<pid_t> belowSecond(chain.begin() + 3, chain.end());
            EXPECT_EQ(sorted(descendantsOf(chain[2])), sorted(belowSecond)) << "depth " << depth;
        }
        endChain(chain);
    }
}

TEST(ProcessTreeTest, AProcessWithoutChildrenHasNoDescendants)
{
    pid_t alone = fork();
    if (alone == 0) {
        alarm(20);
        for (;;)
            pause();
    }
    ASSERT_GT(alone, 0);
    EXPECT_TRUE(descendantsOf(alone).empty());
    kill(alone, SIGKILL);
    waitpid(alone, nullptr, 0);
}

TEST(ProcessTreeTest, AProcessThatIsGoneHasNoDescendants)
{
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    EXPECT_TRUE(descendantsOf(gone).empty());
}

} // namespace
