// Reading, sorting and formatting a directory of 100,000 files, and the whole
// change of directory with the list widget filled, each beside `ls -l` of the
// same directory sent to /dev/null. The "vs_ls" counter is the panel's time
// divided by the time of the `ls -l` runs made in the same iterations.
//
// The change-of-directory case needs a display: run the benchmark under
// tests/support/with-xvfb.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "panels/ListBox.h"
#include "panels/OutputFormat.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/globals.h"

namespace {

const int fileCount = 100000;
const int casePairs = 1000;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Random names; the first casePairs of them are made a second time in upper case.
class BigDirectory {
public:
    BigDirectory()
    {
        char pattern[] = "/tmp/telvo-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            abort();
        root = pattern;
        std::mt19937 random(4711);
        const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789_-.";
        int made = 0;
        for (int i = 0; made < fileCount; i++) {
            std::string name;
            int length = 6 + (int) (random() % 14);
            for (int k = 0; k < length; k++)
                name += letters[random() % (sizeof letters - 1)];
            name[0] = letters[random() % 26];
            if (create(name))
                made++;
            if (i < casePairs && made < fileCount) {
                std::string upper = name;
                for (char &c : upper)
                    c = (char) toupper((unsigned char) c);
                if (create(upper))
                    made++;
            }
        }
    }
    ~BigDirectory()
    {
        nftw(root.c_str(), [](const char *p, const struct stat *, int, struct FTW *) { return remove(p); }, 64,
             FTW_DEPTH | FTW_PHYS);
    }

    std::string root;

private:
    bool create(const std::string &name)
    {
        std::string path = root + "/" + name;
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return false;
        if (write(fd, name.data(), name.size() % 7) < 0)
            abort();
        close(fd);
        return true;
    }
};

BigDirectory &bigDirectory()
{
    static BigDirectory directory;
    return directory;
}

// One `ls -l` of the directory into /dev/null, as a shell user would run it.
double timeLs(const std::string &dir)
{
    Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execlp("ls", "ls", "-l", dir.c_str(), (char *) nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    double seconds = secondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        abort();
    return seconds;
}

// Each iteration runs `ls -l` and the panel in turn, so that whatever else
// the machine does weighs on both alike: "vs_ls" is the ratio of the sums,
// "vs_ls_median" the median of the iterations' own ratios.
void reportAgainstLs(benchmark::State &state, double panelSeconds, double lsSeconds, std::vector<double> ratios)
{
    state.counters["ls_ms"] = 1000.0 * lsSeconds / (double) state.iterations();
    state.counters["panel_ms"] = 1000.0 * panelSeconds / (double) state.iterations();
    state.counters["vs_ls"] = panelSeconds / lsSeconds;
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty())
        state.counters["vs_ls_median"] = ratios[ratios.size() / 2];
}

void BM_LsL(benchmark::State &state)
{
    const std::string &dir = bigDirectory().root;
    for (auto _ : state)
        state.SetIterationTime(timeLs(dir));
}

// What a fill does without the widget: read, sort and format every line.
void BM_ReadSortFormat(benchmark::State &state)
{
    const std::string &dir = bigDirectory().root;
    ListBox panel;
    panel.setStartup(nullptr, dir.c_str());
    double panelSeconds = 0, lsSeconds = 0;
    std::vector<double> ratios;
    size_t characters = 0;
    for (auto _ : state) {
        double ls = timeLs(dir);
        lsSeconds += ls;
        Clock::time_point start = Clock::now();
        if (!panel.readDirectory(panel.path))
            abort();
        outputFormat.startFill();
        for (DirEntry *entry = panel.first(); entry != nullptr; entry = panel.next()) {
            outputFormat.format(entry, panel.format, panel.path);
            characters += strlen(outputFormat.text);
        }
        double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        panelSeconds += seconds;
        ratios.push_back(seconds / ls);
    }
    benchmark::DoNotOptimize(characters);
    if (panel.count() != fileCount + 1)
        state.SkipWithError("wrong number of entries");
    reportAgainstLs(state, panelSeconds, lsSeconds, ratios);
}

// The whole ListBox::cd with the real list widget filled.
void BM_ListBoxCd(benchmark::State &state)
{
    if (getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display: run under tests/support/with-xvfb");
        return;
    }
    if (mainWindow == nullptr) {
        if (setUpLogPipe() != 0)
            abort();
        static char name[] = "telvo";
        static char *argv[] = {name, nullptr};
        int argc = 1;
        if (initToolkit(&argc, argv) != 0)
            abort();
        createMainWindow();
    }
    const std::string &dir = bigDirectory().root;
    double panelSeconds = 0, lsSeconds = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        double ls = timeLs(dir);
        lsSeconds += ls;
        Clock::time_point start = Clock::now();
        if (!activeListBox->cd(dir.c_str()))
            abort();
        double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        panelSeconds += seconds;
        ratios.push_back(seconds / ls);
    }
    int itemCount = 0;
    XtVaGetValues(activeListBox->listWidget, XmNitemCount, &itemCount, nullptr);
    if (itemCount != fileCount + 1)
        state.SkipWithError("the list widget was not filled");
    reportAgainstLs(state, panelSeconds, lsSeconds, ratios);
}

} // namespace

BENCHMARK(BM_LsL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadSortFormat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ListBoxCd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

BENCHMARK_MAIN();
