#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>

#include "commands/ResourceFile.h"
#include "shell/globals.h"
#include "support/LogCapture.h"
#include "support/StdoutCapture.h"

// A fast random driver for the configuration parser: lines built from the
// characters and words that matter to it, many brackets, long pieces. The
// sanitizer build catches any write past the line buffer or the field store;
// here the output must stay a list of well-formed, ascending error lines.
namespace {

const char *const pieces[] = {
    "[", "]", "[", "]", "#", " ", "\t", "[TypeCheck]", "[Button]", "[Menu]", "[Popup]", "[Main]",
    "[DIR]", "[EXEC]", "[EXT]", "[BIN]", "[DEFAULT]", "[SYNC]", "[VIEW]", "[READDIR]", "[ASYNC]",
    "[0]", "[15]", "[16]", "[-1]", "[ 5]", "[]", "[LeftDirectory]", "[RightDirectory]", "x", "({a})",
    "1f8b", "[-2147483648]", "[99999999999]", "\n", "\n", "\n",
};

std::string randomText(std::mt19937 &random)
{
    std::string text;
    int count = (int) (random() % 200);
    for (int i = 0; i < count; i++) {
        unsigned pick = random() % 40;
        if (pick < sizeof pieces / sizeof pieces[0])
            text += pieces[pick];
        else
            text += std::string(random() % 300, (char) ('a' + random() % 3));
    }
    return text;
}

void resetGlobals()
{
    buttonEntries.clear();
    popupEntries.clear();
    typeChecks.clear();
    for (UserMenu &menu : menus)
        menu.entries.clear();
}

// Every output line is "parse error in line N" with N rising and within the
// number of lines the text can hold.
bool wellFormed(const std::string &output, size_t textLength)
{
    long last = 0;
    size_t at = 0;
    const std::string prefix = "parse error in line ";
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos || output.compare(at, prefix.size(), prefix) != 0)
            return false;
        long number = std::stol(output.substr(at + prefix.size(), end - at - prefix.size()));
        if (number <= last || (size_t) number > textLength)
            return false;
        last = number;
        at = end + 1;
    }
    return true;
}

// What waits in the log pipe now.
std::string takeLog()
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(logFd, buffer, sizeof buffer)) > 0)
        text.append(buffer, (size_t) n);
    return text;
}

} // namespace

TEST(ResourceFileFuzzTest, RandomFilesParseSafely)
{
    unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    startLogCaptureForTests();
    takeLog();
    for (int round = 0; round < 10000; round++) {
        std::string text = randomText(random);
        FILE *file = fmemopen(const_cast<char *>(text.data()), text.size() + 1, "r");
        ASSERT_NE(file, nullptr);
        std::string output = captureStdout([file] { parseResourceFile(file); });
        fclose(file);
        ASSERT_TRUE(wellFormed(output, text.size() + 1)) << "seed " << seed << " round " << round;
        ASSERT_EQ(takeLog(), output) << "seed " << seed << " round " << round;
        for (UserMenu &menu : menus)
            ASSERT_LT(strlen(menu.title), sizeof menu.title);
        resetGlobals();
    }
}
