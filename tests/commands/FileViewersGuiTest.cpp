#include <gtest/gtest.h>

#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "commands/CommandExpander.h"
#include "commands/FileViewers.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/DialogTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/TempDir.h"

// The memory test asks for more than the address space holds: the allocator
// must say no instead of ending the test.
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1:detect_leaks=0";
}

namespace {

const int kAscii = 0;
const int kHex = 1;

class FileViewersGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startMainWindowForTests();
        logBefore = logContents().size();
        // Something in the view first, so an emptied view is told from an untouched one.
        outputView.open(False);
        outputView.append((char *) "before");
    }

    std::string newLog() { return logContents().substr(logBefore); }

    std::string quoted(const std::string &relative) { return "\"" + dir.file(relative) + "\""; }

    TempDir dir;
    size_t logBefore = 0;
};

std::string hexDumpOf(const std::string &bytes)
{
    std::string dump;
    char line[80];
    for (size_t i = 0; i < bytes.size(); i += 16) {
        size_t n = bytes.size() - i < 16 ? bytes.size() - i : 16;
        formatHexLine((int) i, bytes.data() + i, line, (int) n);
        dump += line;
    }
    return dump;
}

TEST_F(FileViewersGuiTest, ViewChoosesTextOrHexByANulInTheFirst32Bytes)
{
    std::string high;
    for (int byte = 128; byte < 256; byte++)
        high += (char) byte;
    struct Case {
        const char *name;
        std::string content;
        int shownAs;
    };
    const Case cases[] = {
        {"high", "abc " + high.substr(0, 20) + "\x01\x7f\t\n" + high.substr(20), kAscii},
        {"nulFirst", std::string("\0abc", 4), kHex},
        {"nulAt31", std::string(31, 'x') + std::string("\0tail", 5), kHex},
        {"nulAt32", std::string(32, 'x') + std::string("\0tail", 5), kAscii},
        {"short", "hi\n", kAscii},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dir.writeFile(c.name, c.content);
        EXPECT_EQ(invokeCommand(cmdView, quoted(c.name).c_str()), 0);
        if (c.shownAs == kHex)
            EXPECT_EQ(viewText(), hexDumpOf(c.content));
        else
            // The text up to its first NUL.
            EXPECT_EQ(viewText(), std::string(c.content.c_str()));
        EXPECT_TRUE(viewShowing());
    }
}

TEST_F(FileViewersGuiTest, AsciiAndHexShowTheWholeFile)
{
    std::string content;
    for (int i = 0; i < 100000; i++)
        content += (char) ('a' + i % 26);
    content[70000] = '\n';
    dir.writeFile("long", content);
    EXPECT_EQ(invokeCommand(cmdViewAscii, quoted("long").c_str()), 0);
    EXPECT_EQ(viewText(), content);
    EXPECT_EQ(invokeCommand(cmdViewHex, quoted("long").c_str()), 0);
    EXPECT_EQ(viewText(), hexDumpOf(content));
    XmTextPosition top = -1;
    XtVaGetValues(outputView.text, XmNtopCharacter, &top, nullptr);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(XmTextGetInsertionPosition(outputView.text), 0);
}

TEST_F(FileViewersGuiTest, HexLinesOfSeventeenAndThirtyFiveBytes)
{
    dir.writeFile("seventeen", "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(invokeCommand(cmdViewHex, quoted("seventeen").c_str()), 0);
    std::string shown = viewText();
    ASSERT_EQ(shown.size(), 115u);
    EXPECT_EQ(shown.find('\n'), 64u);
    EXPECT_EQ(shown.substr(65), "00000010  51" + std::string(36, ' ') + "Q\n");

    dir.writeFile("thirtyfive", std::string(32, '.') + "abc");
    EXPECT_EQ(invokeCommand(cmdViewHex, quoted("thirtyfive").c_str()), 0);
    shown = viewText();
    ASSERT_EQ(shown.size(), 2u * 65 + 52);
    EXPECT_EQ(shown.substr(130), "00000020  616263" + std::string(32, ' ') + "abc\n");
}

TEST_F(FileViewersGuiTest, EmptyFilesAndDirectories)
{
    dir.writeFile("empty");
    dir.makeDir("sub");
    for (const char *name : {"empty", "sub"}) {
        SCOPED_TRACE(name);
        outputView.open(False);
        outputView.append((char *) "before");
        EXPECT_EQ(invokeCommand(cmdView, quoted(name).c_str()), -1);
        EXPECT_NE(newLog().find(dir.file(name) + ": Nothing to read().\n"), std::string::npos) << newLog();
        EXPECT_EQ(viewText(), "before");
        for (CommandFunction viewer : {cmdViewAscii, cmdViewHex}) {
            outputView.open(False);
            outputView.append((char *) "before");
            EXPECT_EQ(invokeCommand(viewer, quoted(name).c_str()), 0);
            EXPECT_EQ(viewText(), "");
            EXPECT_TRUE(viewShowing());
        }
    }
}

TEST_F(FileViewersGuiTest, AMissingFileFailsWithoutAMessage)
{
    for (CommandFunction viewer : {cmdView, cmdViewAscii, cmdViewHex})
        EXPECT_EQ(invokeCommand(viewer, quoted("missing").c_str()), -1);
    EXPECT_EQ(newLog(), "");
    EXPECT_EQ(viewText(), "before");
}

TEST_F(FileViewersGuiTest, AFifoNeverHangs)
{
    dir.makeFifo("fifo");
    // Without a writer, and with one that writes nothing.
    for (bool writer : {false, true}) {
        SCOPED_TRACE(writer ? "with a writer" : "without a writer");
        int writerFd = writer ? open(dir.file("fifo").c_str(), O_RDWR) : -1;
        EXPECT_EQ(invokeCommand(cmdView, quoted("fifo").c_str()), -1);
        EXPECT_NE(newLog().find(": Nothing to read()."), std::string::npos);
        EXPECT_EQ(invokeCommand(cmdViewAscii, quoted("fifo").c_str()), 0);
        EXPECT_EQ(invokeCommand(cmdViewHex, quoted("fifo").c_str()), 0);
        EXPECT_EQ(viewText(), "");
        if (writerFd != -1)
            close(writerFd);
    }
}

TEST_F(FileViewersGuiTest, OnlyTheFirstWordNamesTheFile)
{
    dir.writeFile("first", "first file\n");
    dir.writeFile("second", "second file\n");
    EXPECT_EQ(invokeCommand(cmdViewAscii, (quoted("first") + " " + quoted("second") + " x").c_str()), 0);
    EXPECT_EQ(viewText(), "first file\n");
}

TEST_F(FileViewersGuiTest, NoWordsShowNothingAndACancelFails)
{
    for (CommandFunction viewer : {cmdView, cmdViewAscii, cmdViewHex}) {
        EXPECT_EQ(invokeCommand(viewer, "   "), 0);
        EXPECT_EQ(viewText(), "before");
        answerDialogLater("CDPrompt", XmDIALOG_CANCEL_BUTTON);
        EXPECT_EQ(invokeCommand(viewer, "({QS}File?)"), -1);
    }
}

void markGone(Widget, XtPointer clientData, XtPointer)
{
    *static_cast<bool *>(clientData) = true;
}

// Answers the first prompt with text and OK, then, once it is gone, the
// second one with Cancel.
void answerTwoPrompts(const std::string &text, bool *firstGone, int *prompts)
{
    runLater(20, [text, firstGone, prompts] {
        Widget prompt = findWidget("*CDPrompt");
        bool second = *prompts == 1;
        if (prompt == nullptr || !XtIsManaged(prompt) || (second && !*firstGone)) {
            answerTwoPrompts(text, firstGone, prompts);
            return;
        }
        (*prompts)++;
        if (!second) {
            XtAddCallback(prompt, XmNdestroyCallback, markGone, firstGone);
            XmTextSetString(XmSelectionBoxGetChild(prompt, XmDIALOG_TEXT), (char *) text.c_str());
            pressButton(XmSelectionBoxGetChild(prompt, XmDIALOG_OK_BUTTON));
            answerTwoPrompts(text, firstGone, prompts);
        } else {
            pressButton(XmSelectionBoxGetChild(prompt, XmDIALOG_CANCEL_BUTTON));
        }
    });
}

TEST_F(FileViewersGuiTest, ViewAsksAgainAndFailsWhenTheSecondAskingIsCancelled)
{
    dir.writeFile("asked", "asked for\n");
    bool firstGone = false;
    int prompts = 0;
    answerTwoPrompts(dir.file("asked"), &firstGone, &prompts);
    EXPECT_EQ(invokeCommand(cmdView, "({QS}File?)"), -1);
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(viewText(), "before");
}

TEST_F(FileViewersGuiTest, AFileTooLargeForMemoryIsReported)
{
    // A sparse file larger than the address space, on a file system that allows one.
    struct statfs shm;
    if (statfs("/dev/shm", &shm) != 0 || shm.f_type != 0x01021994)
        GTEST_SKIP() << "no tmpfs at /dev/shm";
    std::string path = "/dev/shm/telvo-viewer-huge-" + std::to_string(getpid());
    int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    ASSERT_NE(fd, -1);
    ASSERT_EQ(ftruncate(fd, (off_t) 1 << 48), 0);
    close(fd);
    std::string line = "\"" + path + "\"";
    EXPECT_EQ(invokeCommand(cmdViewAscii, line.c_str()), -1);
    EXPECT_EQ(invokeCommand(cmdViewHex, line.c_str()), -1);
    unlink(path.c_str());
    std::string log = newLog();
    size_t first = log.find(path + ": not enough memory");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(path + ": not enough memory", first + 1), std::string::npos) << log;
    EXPECT_EQ(viewText(), "before");
}

} // namespace
