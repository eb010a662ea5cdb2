/*
 * GUI tests of the VIEW, VIEWASCII and VIEWHEX commands, run through invokeCommand against the
 * main window's output view. The first word of the command line names the file; VIEWASCII shows
 * its bytes with each NUL as "?", VIEWHEX shows 16 bytes per line as formatHexLine writes them,
 * and VIEW shows hex when a NUL is within the first 32 bytes and text otherwise. The fixture
 * starts the window, records the log size so newLog gives only what a test adds, and puts "before"
 * in the view so an untouched view can be told from an emptied one. The cases cover empty files,
 * directories, FIFOs, missing files, /proc files, size limits and prompts answered by a
 * DialogPoller.
 */
#include <gtest/gtest.h>

#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "commands/CommandExpander.h"
#include "commands/FileViewers.h"
#include "commands/HexLine.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/DialogPoller.h"
#include "support/GuiTestSupport.h"
#include "support/TestData.h"
#include "support/TempDir.h"

namespace {

// Which form a case expects VIEW to choose.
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

    // The path goes in double quotes so the command's splitter takes it as one word.
    std::string quoted(const std::string &relative) { return "\"" + dir.file(relative) + "\""; }

    TempDir dir;
    size_t logBefore = 0;
};

// Builds the expected dump with the same formatHexLine, one call per 16 bytes with that chunk's
// offset; 17 bytes give a full line at 0 and a one-byte line at 16.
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

// The text VIEWASCII shows for content: every NUL as the mark "?".
std::string marked(std::string content)
{
    for (char &c : content)
        if (c == '\0')
            c = '?';
    return content;
}

// Reads until read returns 0 rather than trusting the size, which /proc reports as 0; a file that
// cannot be opened gives "".
std::string fileContent(const char *path)
{
    std::string content;
    int fd = open(path, O_RDONLY);
    char buffer[4096];
    ssize_t n;
    while (fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, (size_t) n);
    if (fd >= 0)
        close(fd);
    return content;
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
    // High bytes and control characters without a NUL still show as text; a NUL at offset 31 is
    // inside the first 32 bytes and gives hex, one at 32 does not.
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
            EXPECT_EQ(viewText(), marked(c.content));
        EXPECT_TRUE(viewShowing());
        // As text, whatever VIEW chose: nothing after a NUL is lost.
        EXPECT_EQ(invokeCommand(cmdViewAscii, quoted(c.name).c_str()), 0);
        EXPECT_EQ(viewText(), marked(c.content));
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
    // After the hex dump is shown, the view is scrolled to its top and the cursor is at the start.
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
    // 115 characters are a full line of 65, its newline at 64, and a one-byte line of 50.
    ASSERT_EQ(shown.size(), 115u);
    EXPECT_EQ(shown.find('\n'), 64u);
    EXPECT_EQ(shown.substr(65), "00000010  51" + std::string(36, ' ') + "Q\n");

    dir.writeFile("thirtyfive", std::string(32, '.') + "abc");
    EXPECT_EQ(invokeCommand(cmdViewHex, quoted("thirtyfive").c_str()), 0);
    shown = viewText();
    // Two full lines and a three-byte line of 52, whose hex is padded with 32 blanks.
    ASSERT_EQ(shown.size(), 2u * 65 + 52);
    EXPECT_EQ(shown.substr(130), "00000020  616263" + std::string(32, ' ') + "abc\n");
}

TEST_F(FileViewersGuiTest, EmptyFilesAndDirectories)
{
    dir.writeFile("empty");
    dir.makeDir("sub");
    for (const char *name : {"empty", "sub"}) {
        SCOPED_TRACE(name);
        // Reset for each name, so an earlier viewer's empty view is not taken for this one's.
        outputView.open(False);
        outputView.append((char *) "before");
        // VIEW fails with a log line for an empty file or a directory and leaves the view as it
        // was, while the other two viewers succeed with an empty view.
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
        // Opened read-write, the FIFO gets a writer end that stays open and never writes.
        int writerFd = writer ? open(dir.file("fifo").c_str(), O_RDWR) : -1;
        // With or without a writer, VIEW fails with the same log line, and the other viewers
        // return 0 with an empty view.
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
    // The second file and "x" are ignored.
    EXPECT_EQ(invokeCommand(cmdViewAscii, (quoted("first") + " " + quoted("second") + " x").c_str()), 0);
    EXPECT_EQ(viewText(), "first file\n");
}

TEST_F(FileViewersGuiTest, NoWordsShowNothingAndACancelFails)
{
    for (CommandFunction viewer : {cmdView, cmdViewAscii, cmdViewHex}) {
        EXPECT_EQ(invokeCommand(viewer, "   "), 0);
        EXPECT_EQ(viewText(), "before");
        // The ({QS} macro shows a "CDPrompt" dialog; cancelling it makes the viewer fail with -1.
        answerDialogLater("CDPrompt", XmDIALOG_CANCEL_BUTTON);
        EXPECT_EQ(invokeCommand(viewer, "({QS}File?)"), -1);
    }
}

// Answers every prompt that shows with the next of its answers and OK, each
// prompt once, and counts them; runs until stopped.
class AnsweredPrompts : public DialogPoller {
public:
    explicit AnsweredPrompts(std::vector<std::string> answers)
        : DialogPoller("prompts to answer"), answers(std::move(answers))
    {
    }

    // How many prompts have been answered, which is also the index of the next answer.
    size_t answered = 0;

protected:
    bool poll() override
    {
        Widget prompt = showingDialog("CDPrompt");
        // Nothing to do when no prompt shows, when the one showing was answered already, or when
        // the answers are used up.
        if (prompt == nullptr || prompt == last || answered == answers.size())
            return false;
        last = prompt;
        // Answering a dialog only once rests on last; the destroy callback clears it, so a later
        // dialog that gets the same Widget value is still answered.
        XtAddCallback(prompt, XmNdestroyCallback, forget, &last);
        XmTextSetString(XmSelectionBoxGetChild(prompt, XmDIALOG_TEXT), (char *) answers[answered++].c_str());
        pressButton(XmSelectionBoxGetChild(prompt, XmDIALOG_OK_BUTTON));
        return false;
    }

private:
    std::vector<std::string> answers;
    Widget last = nullptr;

    // Destroy callback: clears the Widget variable whose address was given as client data.
    static void forget(Widget, XtPointer clientData, XtPointer) { *static_cast<Widget *>(clientData) = nullptr; }
};

// VIEW expands its line once: the prompt shows once, and the viewer it
// chooses shows the file of that one answer, however a second answer would differ.
TEST_F(FileViewersGuiTest, ViewAsksOnceAndShowsTheFileOfThatAnswer)
{
    const std::string text = "plain text\n";
    const std::string binary("\0binary", 7);
    dir.writeFile("text", text);
    dir.writeFile("binary", binary);
    struct Case {
        const char *first;
        const char *second;
        std::string shown;
    };
    const Case cases[] = {
        {"text", "binary", text},
        {"binary", "text", hexDumpOf(binary)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        // Two answers naming different files: had VIEW expanded its line twice, the second prompt
        // would be answered and the other file shown.
        AnsweredPrompts prompts({dir.file(c.first), dir.file(c.second)});
        prompts.start();
        EXPECT_EQ(invokeCommand(cmdView, "({QS}File to show:)"), 0);
        prompts.stop();
        EXPECT_EQ(prompts.answered, 1u);
        EXPECT_EQ(viewText(), c.shown);
    }
}

// A file far larger than the view can take: the first part shows, at once,
// and the log says how much. A sparse file reads as NULs.
TEST_F(FileViewersGuiTest, AHugeFileShowsItsFirstPartAndTheLogSaysSo)
{
    std::string path = dir.file("huge");
    int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    ASSERT_NE(fd, -1);
    // 10 << 30 bytes is 10 GiB, made sparse by ftruncate; where the file system refuses, the test
    // is skipped.
    if (ftruncate(fd, (off_t) 10 << 30) != 0) {
        close(fd);
        GTEST_SKIP() << "the file system takes no sparse file of 10 GB";
    }
    close(fd);
    std::string line = "\"" + path + "\"";
    EXPECT_EQ(invokeCommand(cmdViewAscii, line.c_str()), 0);
    std::string shown = viewText();
    // The sparse file reads as NULs, so all viewAsciiLimit characters are "?".
    EXPECT_EQ(shown.size(), viewAsciiLimit);
    EXPECT_EQ(shown.find_first_not_of('?'), std::string::npos);
    EXPECT_EQ(newLog(), path + ": only the first 32 MiB are shown.\n");

    EXPECT_EQ(invokeCommand(cmdViewHex, line.c_str()), 0);
    shown = viewText();
    // viewHexLimit / 16 lines of 65 characters; the last one's offset is 8 MiB minus 16, 0x7ffff0,
    // where hexDumpOf starts at 0.
    EXPECT_EQ(shown.size(), viewHexLimit / 16 * 65);
    EXPECT_EQ(shown.substr(shown.size() - 65), hexDumpOf(std::string(16, '\0')).replace(0, 8, "007ffff0"));
    // newLog counts from SetUp, so both viewers' lines are expected here.
    EXPECT_EQ(newLog(), path + ": only the first 32 MiB are shown.\n" + path + ": only the first 8 MiB are shown.\n");
}

// A file of exactly a viewer's limit is shown whole, without a word in the
// log; one byte more shows the same and the log says so.
TEST_F(FileViewersGuiTest, AFileOfExactlyTheLimitIsShownWholeAndOneByteMoreIsCut)
{
    const std::string ascii = numberedText(viewAsciiLimit);
    const std::string hex = numberedText(viewHexLimit);
    // Without a NUL, the text VIEWASCII shows is the file's bytes with no "?" marks.
    ASSERT_EQ(ascii.find('\0'), std::string::npos);
    // The last 16 bytes of the hex content, at offset viewHexLimit - 16.
    const std::string hexLastLine = hexDumpOf(hex.substr(viewHexLimit - 16)).replace(0, 8, "007ffff0");
    const std::string path = dir.file("limit");
    struct Case {
        const char *name;
        CommandFunction viewer;
        // Refers to the strings made above, which outlive the cases.
        const std::string &content;
        const char *extra;
        const char *log;
    };
    const Case cases[] = {
        {"text at the limit", cmdViewAscii, ascii, "", ""},
        {"text one byte over", cmdViewAscii, ascii, "x", ": only the first 32 MiB are shown.\n"},
        {"hex at the limit", cmdViewHex, hex, "", ""},
        {"hex one byte over", cmdViewHex, hex, "x", ": only the first 8 MiB are shown.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dir.writeFile("limit", c.content + c.extra);
        // Each case compares only the log lines it adds itself.
        logBefore = logContents().size();
        EXPECT_EQ(invokeCommand(c.viewer, quoted("limit").c_str()), 0);
        std::string shown = viewText();
        if (c.viewer == cmdViewAscii) {
            EXPECT_EQ(shown.size(), viewAsciiLimit);
            EXPECT_TRUE(shown == c.content) << "the text shown differs from the file's first bytes";
        } else {
            EXPECT_EQ(shown.size(), viewHexLimit / 16 * 65);
            EXPECT_EQ(shown.substr(shown.size() - 65), hexLastLine);
        }
        // At the limit the log stays empty; one byte over, it gets the path and that viewer's
        // message.
        EXPECT_EQ(newLog(), *c.log ? path + c.log : std::string());
    }
}

// Files whose size says nothing: /proc reports 0 for files with content.
TEST_F(FileViewersGuiTest, ProcFilesShowTheirContent)
{
    // Read directly, to compare with what the viewers show.
    std::string version = fileContent("/proc/version");
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(invokeCommand(cmdViewAscii, "/proc/version"), 0);
    EXPECT_EQ(viewText(), version);
    EXPECT_EQ(invokeCommand(cmdViewHex, "/proc/version"), 0);
    EXPECT_EQ(viewText(), hexDumpOf(version));
    // Only /proc/cpuinfo's first line must match; more than half the directly read size shows that
    // VIEW did not stop early.
    EXPECT_EQ(invokeCommand(cmdView, "/proc/cpuinfo"), 0);
    std::string cpuinfo = fileContent("/proc/cpuinfo");
    std::string shown = viewText();
    // Clock rates change from one reading to the next; the first line does not.
    ASSERT_NE(cpuinfo.find('\n'), std::string::npos);
    EXPECT_EQ(shown.substr(0, cpuinfo.find('\n') + 1), cpuinfo.substr(0, cpuinfo.find('\n') + 1));
    EXPECT_GT(shown.size(), cpuinfo.size() / 2);
    EXPECT_EQ(newLog(), "");
}

} // namespace
