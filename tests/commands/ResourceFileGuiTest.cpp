#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commands/ResourceFile.h"
#include "support/TempDir.h"

// The real program, started under the test's display: what it writes to
// standard output about its configuration, and how it ends without one.
namespace {

const int cannotHide = 77;

std::string programPath()
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "";
    self[n] = '\0';
    std::string path = self;
    path = path.substr(0, path.rfind('/'));  // .../tests
    path = path.substr(0, path.rfind('/'));  // the build directory
    return path + "/telvo";
}

struct ProgramRun {
    std::string output;
    int status = -1;
};

// Starts the program with HOME as given (NULL: unset) and, when globalText is
// not NULL, a global file of that text in place of whatever the machine has;
// otherwise with no global file at all. Reads standard output until `until`
// has arrived (then ends the program) or the program ends.
ProgramRun runProgram(const char *home, const char *globalText, const std::string &until)
{
    ProgramRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    pid_t child = fork();
    if (child == 0) {
        // A private view of /usr/local/lib, so the machine's global file (if
        // any) stays out of the way and a test one can stand in for it.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "/usr/local/lib", "tmpfs", 0, nullptr) != 0)
            _exit(cannotHide);
        if (globalText != nullptr) {
            mkdir("/usr/local/lib/Telvo", 0755);
            int fd = open(globalResourceFileName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || write(fd, globalText, strlen(globalText)) < 0)
                _exit(cannotHide);
            close(fd);
        }
        if (home != nullptr)
            setenv("HOME", home, 1);
        else
            unsetenv("HOME");
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::string program = programPath();
        execl(program.c_str(), "telvo", (char *) nullptr);
        _exit(127);
    }
    close(out[1]);
    if (child < 0) {
        close(out[0]);
        return run;
    }
    char buffer[512];
    bool ended = false;
    while (until.empty() || run.output.find(until) == std::string::npos) {
        struct pollfd wait = {out[0], POLLIN, 0};
        // A guard against a program that never writes, not a measurement.
        if (poll(&wait, 1, 60000) <= 0)
            break;
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            break;
        }
        run.output.append(buffer, (size_t) n);
    }
    if (!ended)
        kill(child, SIGTERM);
    close(out[0]);
    waitpid(child, &run.status, 0);
    return run;
}

class ResourceFileGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(access(programPath().c_str(), X_OK), 0) << programPath();
        ASSERT_NE(getenv("DISPLAY"), nullptr);
    }

    TempDir dir;
};

TEST_F(ResourceFileGuiTest, NoConfigurationEndsWithStatusOne)
{
    dir.makeDir("home");
    ProgramRun run = runProgram(dir.file("home").c_str(), nullptr, "");
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == cannotHide)
        GTEST_SKIP() << "no private mount namespace to hide the global configuration";
    EXPECT_EQ(run.output, "Resourcefile not found!\n");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
}

// A per-user file that opens but cannot be read ends the program as a
// missing one does, naming the file and the reason; the global file is not
// read in its place.
TEST_F(ResourceFileGuiTest, UnreadableUserFileEndsWithStatusOne)
{
    dir.makeDir("home/.telvorc");
    ProgramRun run = runProgram(dir.file("home").c_str(), "[Button]\n[B] [NOPE] [0] [] []\n", "");
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == cannotHide)
        GTEST_SKIP() << "no private mount namespace for a global configuration";
    EXPECT_EQ(run.output, "Can't read resourcefile <" + dir.file("home/.telvorc") + ">: Is a directory\n");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
}

TEST_F(ResourceFileGuiTest, UserFileHidesGlobalFile)
{
    dir.writeFile("home/.telvorc", "[Button]\n\n[A] [NOPE] [0] [] []\n");
    ProgramRun run = runProgram(dir.file("home").c_str(), "[Button]\n[B] [NOPE] [0] [] []\n", "parse error");
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == cannotHide)
        GTEST_SKIP() << "no private mount namespace for a global configuration";
    EXPECT_EQ(run.output, "parse error in line 3\n");
}

TEST_F(ResourceFileGuiTest, GlobalFileWithoutUserFileOrHome)
{
    const char *global = "[Button]\n[B] [NOPE] [0] [] []\n";
    dir.makeDir("home");
    std::string homeDir = dir.file("home");
    for (const char *home : {homeDir.c_str(), (const char *) nullptr}) {
        ProgramRun run = runProgram(home, global, "parse error");
        if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == cannotHide)
            GTEST_SKIP() << "no private mount namespace for a global configuration";
        EXPECT_EQ(run.output, "parse error in line 2\n") << (home ? "HOME set" : "HOME unset");
    }
}

} // namespace
