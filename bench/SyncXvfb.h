#ifndef TELVO_BENCH_SYNCXVFB_H
#define TELVO_BENCH_SYNCXVFB_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "shell/EventLoop.h"
#include "shell/Startup.h"
#include "shell/globals.h"

// The benchmarks that build widgets need a display. Without DISPLAY, one is
// started for them: the program runs itself again under tests/support/with-xvfb.
// Returns only when DISPLAY is set.
inline void runUnderDisplay(int argc, char **argv)
{
    if (getenv("DISPLAY") != nullptr && getenv("DISPLAY")[0] != '\0')
        return;
    std::string source = __FILE__;
    std::string wrapper = source.substr(0, source.rfind('/')) + "/../tests/support/with-xvfb";
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        fprintf(stderr, "cannot find this program to run it under Xvfb\n");
        exit(1);
    }
    self[n] = '\0';
    std::vector<char *> args;
    args.push_back((char *) wrapper.c_str());
    args.push_back(self);
    for (int i = 1; i < argc; i++)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execv(wrapper.c_str(), args.data());
    fprintf(stderr, "no DISPLAY, and %s cannot be started\n", wrapper.c_str());
    exit(1);
}

// What every widget benchmark's main does first: a display, the benchmark
// flags, then the toolkit as the program starts it. Ends the program when
// the toolkit cannot start.
inline void startBenchmarkToolkit(int *argc, char **argv)
{
    runUnderDisplay(*argc, argv);
    benchmark::Initialize(argc, argv);
    if (setUpLogPipe() != 0 || initToolkit(argc, argv) != 0) {
        fprintf(stderr, "cannot start the toolkit\n");
        exit(1);
    }
}

// Everything the toolkit has pending done, and the display caught up with
// what it was sent: what a timed widget operation waits for before it stops
// its clock.
inline void flushDisplay()
{
    dispatchPending();
    XSync(display, False);
    dispatchPending();
}

#endif
