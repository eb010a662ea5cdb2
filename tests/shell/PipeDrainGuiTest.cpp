#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "shell/PipeDrain.h"
#include "shell/View.h"
#include "shell/globals.h"
#include "support/GuiTestSupport.h"
#include "support/TestData.h"
#include "support/ViewPipe.h"

namespace {

std::string paneText()
{
    return textOf(logText);
}

class PipeDrainGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startMainWindowForTests();
        logContents();  // nothing left waiting in the pipe
    }
};

// The text shown for data: every NUL as the mark, every other byte as it is.
std::string marked(std::string data)
{
    for (char &c : data)
        if (c == '\0')
            c = '?';
    return data;
}

// The working dialog drains in large blocks; whatever the NULs and wherever
// the blocks end, every byte is shown.
TEST_F(PipeDrainGuiTest, DrainShowsEveryByteAndStopsAtItsLimit)
{
    std::string lines = numberedText(300000);
    std::string nuls = lines;
    for (size_t at : {(size_t) 0, (size_t) 2046, (size_t) 2047, (size_t) 2048, (size_t) 128 * 2047 - 1, (size_t) 128 * 2047,
                      nuls.size() - 1})
        nuls[at] = '\0';
    struct Case {
        const char *what;
        std::string data;
    } cases[] = {
        {"no NUL", lines},
        {"NULs at piece and block edges", nuls},
        {"only NULs", std::string(5000, '\0')},
        {"NUL in a short text", std::string("tail\0shown", 11)},
    };
    for (const Case &c : cases) {
        std::string before = paneText();
        writeAll(2, c.data);
        EXPECT_EQ(drainLogPipe(c.data.size() + 100), c.data.size()) << c.what;
        std::string shown = paneText().substr(before.size());
        EXPECT_TRUE(shown == marked(c.data)) << c.what << ": " << shown.size() << " bytes shown, "
                                             << c.data.size() << " expected";
        EXPECT_EQ(drainLogPipe(4096), 0u) << c.what << ": the pipe is empty";
    }

    std::string before = paneText();
    const std::string text = numberedText(100000);
    writeAll(2, text);
    EXPECT_EQ(drainLogPipe(65536), 65536u);
    EXPECT_TRUE(paneText().substr(before.size()) == text.substr(0, 65536));
    EXPECT_EQ(drainLogPipe(1 << 20), text.size() - 65536);
    EXPECT_TRUE(paneText().substr(before.size()) == text);
}


// The view pipe drains into the output view the same way, and an empty or
// closed view pipe moves nothing.
TEST_F(PipeDrainGuiTest, ViewPipeDrainsIntoTheView)
{
    ViewPipe output;
    EXPECT_EQ(drainViewPipe(4096), 0u);
    const std::string text = numberedText(500000);
    writeAll(output.writeEnd(), text.substr(0, 60000));
    EXPECT_EQ(drainViewPipe(1 << 20), 60000u);
    writeAll(output.writeEnd(), text.substr(60000, 60000));
    EXPECT_EQ(drainViewPipe(1 << 20), 60000u);
    EXPECT_EQ(outputView.textLength, 120000);
    EXPECT_TRUE(textOf(outputView.text) == text.substr(0, 120000));
    viewFd = -1;
    EXPECT_EQ(drainViewPipe(4096), 0u);
}

} // namespace
