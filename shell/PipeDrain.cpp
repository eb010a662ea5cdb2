#include "shell/PipeDrain.h"

#include <algorithm>
#include <string>
#include <unistd.h>

#include "shell/Services.h"
#include "shell/globals.h"
#include "util/PipeSize.h"
#include "util/ShownBytes.h"

size_t drainPassLimit = pipeSize;

namespace {

const size_t readSize = 128 * pipePieceSize;
const size_t keepLimit = 2 * 1024 * 1024;

// Takes what waits on fd, at most max bytes, and hands it on in one call:
// appending to a text widget costs per call far more than per byte. The bytes
// are read in large blocks; a NUL is shown as a mark, as in the main loop's
// small reads. The block memory is kept from call to call: fresh memory for
// every pass costs page faults even when the pipe is empty.
size_t drainPipe(int fd, size_t max, void (*sink)(const char *text))
{
    static std::string kept;
    static bool keptInUse = false;
    std::string own;
    std::string &collected = keptInUse ? own : kept;
    bool usesKept = !keptInUse;
    keptInUse = true;

    size_t filled = 0;
    size_t moved = 0;
    while (fd != -1 && moved < max) {
        size_t want = std::min(readSize, max - moved);
        if (collected.size() < filled + want + 1)
            collected.resize(filled + want + 1);
        ssize_t n = read(fd, &collected[filled], want);
        if (n <= 0)
            break;
        moved += (size_t) n;
        markNulBytes(&collected[filled], (size_t) n);
        filled += (size_t) n;
    }
    if (moved > 0) {
        collected[filled] = '\0';
        sink(collected.c_str());
    }
    // What a flood grew beyond one working dialog pass is not kept.
    if (collected.capacity() > keepLimit)
        std::string().swap(collected);
    if (usesKept)
        keptInUse = false;
    return moved;
}

} // namespace

size_t drainLogPipe(size_t max)
{
    return drainPipe(logFd, max, [](const char *text) { appendLog(text); });
}

size_t drainViewPipe(size_t max)
{
    return drainPipe(viewFd, max, [](const char *text) { outputView.append((char *) text); });
}
