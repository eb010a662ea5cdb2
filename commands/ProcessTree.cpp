/*
 * Builds a parent-to-children map from the stat file of every numeric /proc entry, then walks it
 * from root to collect every descendant.
 */
#include "commands/ProcessTree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>

std::vector<pid_t> descendantsOf(pid_t root)
{
    std::multimap<pid_t, pid_t> children;
    DIR *proc = opendir("/proc");
    if (proc == nullptr)
        return {};
    while (struct dirent *found = readdir(proc)) {
        // atoi gives 0 for names such as "self" that are not numbers, so they are skipped.
        pid_t pid = (pid_t) atoi(found->d_name);
        if (pid <= 0)
            continue;
        char name[64], stat[512];
        snprintf(name, sizeof name, "/proc/%d/stat", (int) pid);
        FILE *file = fopen(name, "r");
        if (file == nullptr)
            continue;
        // One byte is kept back for the NUL written below.
        size_t length = fread(stat, 1, sizeof stat - 1, file);
        fclose(file);
        stat[length] = '\0';
        // The name in parentheses may hold anything: the fields follow its last ")".
        const char *close = strrchr(stat, ')');
        int parent;
        // After the ")" come the state letter, skipped by %*c, and then the parent id.
        if (close != nullptr && sscanf(close + 1, " %*c %d", &parent) == 1)
            children.emplace((pid_t) parent, pid);
    }
    closedir(proc);
    std::vector<pid_t> found;
    std::vector<pid_t> toVisit = {root};
    while (!toVisit.empty()) {
        pid_t parent = toVisit.back();
        toVisit.pop_back();
        // A process with no children gives an empty range; a root with none gives an empty result.
        auto range = children.equal_range(parent);
        for (auto child = range.first; child != range.second; ++child) {
            found.push_back(child->second);
            toVisit.push_back(child->second);
        }
    }
    return found;
}
