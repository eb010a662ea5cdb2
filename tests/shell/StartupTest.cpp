// Start-up and end of the process, each observed from a forked child: the
// descriptors behind standard error, and the order in which the global
// objects go at exit.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/EventLoop.h"
#include "shell/Startup.h"
#include "shell/globals.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TestData.h"
#include "util/Log.h"

namespace {

void report(const char *text) { reportFromChild(text); }

// The array deletions to watch: a directory entry's name goes with its
// panel, and DirEntry has no virtual destructor to catch it by.
struct Watched {
    const void *block;
    const char *tag;
};
Watched watched[2];

void noteDeletion(void *block)
{
    for (Watched &watch : watched)
        if (block != nullptr && watch.block == block) {
            report(watch.tag);
            report(" ");
            watch.block = nullptr;
        }
}

int doNothing(CommandContext *) { return 0; }

class MarkerEntry : public CommandEntry {
public:
    explicit MarkerEntry(const char *markerTag) : CommandEntry(markerTag, doNothing, 0, "", ""), tag(markerTag) {}
    ~MarkerEntry() override
    {
        report(tag);
        report(" ");
    }
    const char *tag;
};

class MarkerType : public TypeCheck {
public:
    MarkerType() : TypeCheck("marker", doNothing, 0, "", "") {}
    ~MarkerType() override { report("typeChecks "); }
    int matches(const DirEntry *) override { return 0; }
};

class MarkerCommand : public Command {
public:
    MarkerCommand() : Command("MARKER", doNothing) {}
    ~MarkerCommand() override { report("commandTable "); }
};

class MarkerMacro : public CommandMacro {
public:
    MarkerMacro() : CommandMacro("({Marker}", 0) {}
    ~MarkerMacro() override { report("commandExpander "); }
    char *expand(const CommandContext *) override { return nullptr; }
};

class MarkerFormat : public FormatMacro {
public:
    MarkerFormat() : FormatMacro("({Marker}", 0) {}
    ~MarkerFormat() override { report("outputFormat "); }
    char *format(const DirEntry *, const char *) override { return nullptr; }
};

const char *menuTags[16] = {"menu0", "menu1", "menu2",  "menu3",  "menu4",  "menu5",  "menu6",  "menu7",
                            "menu8", "menu9", "menu10", "menu11", "menu12", "menu13", "menu14", "menu15"};

void markEveryGlobalAndExit()
{
    for (int i = 0; i < 16; i++)
        menus[i].entries.insert(new MarkerEntry(menuTags[i]));
    typeChecks.insert(new MarkerType);
    buttonEntries.insert(new MarkerEntry("buttonEntries"));
    popupEntries.insert(new MarkerEntry("popupEntries"));
    commandExpander.insert(new MarkerMacro);
    commandTable.insert(new MarkerCommand);
    outputFormat.insert(new MarkerFormat);
    struct stat status;
    memset(&status, 0, sizeof status);
    DirEntry *left = new DirEntry("left", &status);
    DirEntry *right = new DirEntry("right", &status);
    watched[0] = {left->name, "leftListBox"};
    watched[1] = {right->name, "rightListBox"};
    leftListBox.insert(left);
    rightListBox.insert(right);
    exit(0);
}

TEST(StartupTest, GlobalObjectsGoInTheReverseOrderOfConstruction)
{
    std::string expected = "rightListBox leftListBox outputFormat commandTable commandExpander "
                           "popupEntries buttonEntries typeChecks";
    for (int i = 15; i >= 0; i--)
        expected += std::string(" ") + menuTags[i];
    expected += " ";
    EXPECT_EQ(runInChild(markEveryGlobalAndExit), expected);
}

bool hasFlag(int fd, int command, int flag) { return (fcntl(fd, command) & flag) != 0; }

// The descriptors of the log pipe after start-up, one word per fact.
void describeLogPipe()
{
    if (setUpLogPipe() != 0)
        exit(1);
    struct stat pipe2;
    fstat(2, &pipe2);
    std::string facts;
    facts += S_ISFIFO(pipe2.st_mode) ? "stderr-is-pipe" : "stderr-not-pipe";
    facts += hasFlag(2, F_GETFD, FD_CLOEXEC) ? " stderr-cloexec" : " stderr-inherited";
    facts += hasFlag(2, F_GETFL, O_NONBLOCK) ? " stderr-nonblocking" : " stderr-blocking";
    facts += hasFlag(logFd, F_GETFD, FD_CLOEXEC) ? " log-cloexec" : " log-inherited";
    facts += hasFlag(logFd, F_GETFL, O_NONBLOCK) ? " log-nonblocking" : " log-blocking";
    facts += hasFlag(logWriteFd, F_GETFL, O_NONBLOCK) ? " writer-nonblocking" : " writer-blocking";
    // Every other descriptor on the pipe (its own write end, our writer,
    // the read end) must stay out of the programs we start.
    int others = 0;
    int inherited = 0;
    for (int fd = 3; fd < 1024; fd++) {
        struct stat other;
        if (fstat(fd, &other) != 0 || other.st_ino != pipe2.st_ino || other.st_dev != pipe2.st_dev)
            continue;
        others++;
        if (!hasFlag(fd, F_GETFD, FD_CLOEXEC))
            inherited++;
    }
    facts += " others=" + std::to_string(others) + " inherited=" + std::to_string(inherited);
    // A started program sees the pipe on descriptor 2 only.
    FILE *shell = popen("for f in /proc/$$/fd/*; do readlink \"$f\"; done", "r");
    char link[256];
    snprintf(link, sizeof link, "pipe:[%lu]", (unsigned long) pipe2.st_ino);
    int seen = 0;
    char line[512];
    while (fgets(line, sizeof line, shell) != nullptr)
        if (strncmp(line, link, strlen(link)) == 0)
            seen++;
    pclose(shell);
    facts += " child-sees=" + std::to_string(seen);
    report(facts.c_str());
    exit(0);
}

TEST(StartupTest, LogPipeDescriptors)
{
    EXPECT_EQ(runInChild(describeLogPipe),
              "stderr-is-pipe stderr-inherited stderr-blocking log-cloexec log-nonblocking "
              "writer-nonblocking others=3 inherited=0 child-sees=1");
}

// A start-up that cannot make the log pipe says which call failed, in one
// line on standard output, where scripts that start us read it, and returns
// -1 (main then ends with status 1). The line is out before the process ends,
// with nothing on standard error. Each case runs setUpLogPipe at a limit of
// descriptors, with the standard descriptors as given and nothing else open
// below the limit; the report holds standard output, then standard error.
struct FailureCase {
    const char *what;
    int closed;  // a standard descriptor we are started without, or -1
    rlim_t limit;
    const char *report;
};

const FailureCase failureCases[] = {
    {"no room for /dev/null on a closed standard input", 0, 0, "open() failed\n|stderr: [child status 256]"},
    {"no room for the copy of standard error", -1, 3, "fcntl() failed\n|stderr: [child status 256]"},
    {"no room for the log pipe", -1, 4, "pipe() failed\n|stderr: [child status 256]"},
    {"no room for the log pipe's second end", -1, 5, "pipe() failed\n|stderr: [child status 256]"},
    {"room enough", -1, RLIM_INFINITY, "|stderr:"},
};

TEST(StartupTest, AFailedStartUpSaysWhichCallFailedOnStandardOutput)
{
    TempDir dir;
    const std::string errors = dir.file("stderr");
    for (const FailureCase &c : failureCases) {
        std::string report = runInChild([&] {
            struct rlimit before;
            getrlimit(RLIMIT_NOFILE, &before);
            int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(childReportFd(), 1);
            dup2(errorFile, 2);
            // What the report is read from afterwards stays open at 1.
            close_range(3, ~0u, 0);
            if (c.closed >= 0)
                close(c.closed);
            struct rlimit limited = before;
            limited.rlim_cur = c.limit;
            setrlimit(RLIMIT_NOFILE, &limited);
            int result = setUpLogPipe();
            setrlimit(RLIMIT_NOFILE, &before);
            // _exit: what stdio still held would be lost, as an exit after a
            // crash would lose it.
            std::string written = "|stderr:" + fileContent(errors);
            ssize_t ignored = write(1, written.data(), written.size());
            (void) ignored;
            _exit(result == 0 ? 0 : 1);
        });
        EXPECT_EQ(report, c.report) << c.what;
    }
}

// Diagnostics before start-up go to the standard error the program was given.
void diagnosticBeforeStartUp()
{
    dup2(childReportFd(), 2);
    logPrintf("before %s\n", "start-up");
    exit(0);
}

TEST(StartupTest, DiagnosticsBeforeStartUpGoToTheOriginalStandardError)
{
    EXPECT_EQ(runInChild(diagnosticBeforeStartUp), "before start-up\n");
}

} // namespace

// Array allocations of this test program go through malloc, so that the
// deletions can be watched.
void *operator new[](std::size_t size)
{
    void *block = malloc(size != 0 ? size : 1);
    if (block == nullptr)
        abort();
    return block;
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return malloc(size != 0 ? size : 1); }
void operator delete[](void *block) noexcept
{
    noteDeletion(block);
    free(block);
}
void operator delete[](void *block, std::size_t) noexcept
{
    noteDeletion(block);
    free(block);
}
void operator delete[](void *block, const std::nothrow_t &) noexcept
{
    noteDeletion(block);
    free(block);
}
