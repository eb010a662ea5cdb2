#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/CommandLineQuoting.h"
#include "commands/CommandExpander.h"
#include "commands/ProcessRunner.h"
#include "panels/ListBox.h"
#include "shell/globals.h"
#include "support/LogCapture.h"
#include "support/PanelFixture.h"
#include "support/TempDir.h"

namespace {

// Two real panels over fixture directories; the left one is active.
class CommandExpanderTest : public PanelFixture {
protected:
    std::string left;
    std::string right;

    void SetUp() override
    {
        startLogCaptureForTests();
        newLogText();
        tree.makeDir("left/sub");
        tree.writeFile("left/alpha");
        tree.writeFile("left/beta");
        tree.writeFile("left/gamma");
        tree.makeDir("right dir");
        left = tree.file("left");
        right = tree.file("right dir");
        loadPanels(left, right);
    }

    void TearDown() override
    {
        leftListBox.clear();
        rightListBox.clear();
        activeListBox = passiveListBox = nullptr;
    }
};

// Positions in the left panel: 1 "..", 2 "sub", 3 "alpha", 4 "beta", 5 "gamma".
struct MacroCase {
    const char *line;          // NULL: the entry has no command line
    std::vector<int> selected;
    const char *entry;         // the double-clicked entry's name, or NULL
    int background;
    int result;
    const char *text;          // expected when result is 1; "%L"/"%R" stand for the panel paths
    int activeReread;
    int passiveReread;
};

std::string withPaths(const char *text, const std::string &left, const std::string &right)
{
    std::string out;
    for (const char *c = text; *c != '\0'; c++) {
        if (c[0] == '%' && c[1] == 'L') {
            out += left;
            c++;
        } else if (c[0] == '%' && c[1] == 'R') {
            out += right;
            c++;
        } else {
            out += *c;
        }
    }
    return out;
}

} // namespace

TEST_F(CommandExpanderTest, MacrosWithoutDialogs)
{
    const MacroCase cases[] = {
        {"ls ({P}P)", {}, nullptr, 0, 1, "ls \"%R\"", 0, 0},
        {"ls ({P}A)", {}, nullptr, 0, 1, "ls \"%L\"", 0, 0},
        {"cp ({A}) ({P}P)", {3}, nullptr, 0, 1, "cp \"alpha\"  \"%R\"", 0, 0},
        {"({P}p)", {}, nullptr, 0, 0, nullptr, 0, 0},
        {"({P}AP)", {}, nullptr, 0, 0, nullptr, 0, 0},
        {"({P})", {}, nullptr, 0, 0, nullptr, 0, 0},
        {"({P} A)", {}, nullptr, 0, 0, nullptr, 0, 0},
        {"x ({PP}) ({QSEnter Filename}) ({P}A", {}, nullptr, 0, 1, "x ({PP}) ({QSEnter Filename}) ({P}A", 0, 0},
        {"rm ({A})", {}, nullptr, 0, 0, nullptr, 0, 0},
        {"rm ({A})", {3}, nullptr, 0, 1, "rm \"alpha\" ", 0, 0},
        {"rm ({A}ignored)", {5, 3, 4}, nullptr, 0, 1, "rm \"gamma\" \"alpha\" \"beta\" ", 0, 0},
        {"rm ({A})", {1, 2}, nullptr, 0, 1, "rm \"..\" \"sub\" ", 0, 0},
        {"rm ({A})", {3}, "gamma", 0, 1, "rm \"alpha\" ", 0, 0},
        {"vi ({a})", {}, nullptr, 0, 1, "vi ", 0, 0},
        {"vi ({a})", {4, 3}, nullptr, 0, 1, "vi \"beta\"", 0, 0},
        {"vi ({a})", {4, 3}, "gamma", 0, 1, "vi \"gamma\"", 0, 0},
        {"vi ({a}) ({a})", {}, "gamma", 0, 1, "vi \"gamma\" \"gamma\"", 0, 0},
        {"({QSa}New name)", {}, nullptr, 0, 0, nullptr, 0, 0},
        {"make({R}A)", {}, nullptr, 0, 1, "make", 1, 0},
        {"make({R}P) ({R}A)", {}, nullptr, 0, 1, "make ", 1, 1},
        {"make({R}A) ({R}x)", {}, nullptr, 0, 0, nullptr, 1, 0},
        {"make({R}a)", {}, nullptr, 0, 0, nullptr, 0, 0},
        {"xterm", {}, nullptr, 1, 1, "/bin/sh -c 'xterm' sh &", 0, 0},
        {"({R}A)xterm ({P}A)", {}, nullptr, 1, 1, "/bin/sh -c 'xterm \"%L\"' sh &", 1, 0},
        // Whatever the line holds is the one argument of the shell that goes
        // to the background: a comment, a sequence, an "&", a stray "}", an
        // open quote, a backslash at the end; each "'" is written as '\''.
        {"xterm -bg ({a}) #1", {}, "gamma", 1, 1, "/bin/sh -c 'xterm -bg \"gamma\" #1' sh &", 0, 0},
        {"sleep 6; true", {}, nullptr, 1, 1, "/bin/sh -c 'sleep 6; true' sh &", 0, 0},
        {"make &", {}, nullptr, 1, 1, "/bin/sh -c 'make &' sh &", 0, 0},
        {"# disabled", {}, nullptr, 1, 1, "/bin/sh -c '# disabled' sh &", 0, 0},
        {"sleep 6; }", {}, nullptr, 1, 1, "/bin/sh -c 'sleep 6; }' sh &", 0, 0},
        {"echo 'a  b' it's \\", {}, nullptr, 1, 1, "/bin/sh -c 'echo '\\''a  b'\\'' it'\\''s \\' sh &", 0, 0},
        {"'", {}, nullptr, 1, 1, "/bin/sh -c ''\\''' sh &", 0, 0},
        {"", {}, nullptr, 1, 1, "/bin/sh -c '' sh &", 0, 0},
        {"", {}, nullptr, 0, 1, "", 0, 0},
        {nullptr, {}, nullptr, 0, 0, nullptr, 0, 0},
        {nullptr, {}, nullptr, 1, 0, nullptr, 0, 0},
    };
    DirEntry *gamma = leftListBox.get(4);
    ASSERT_STREQ(gamma->name, "gamma");
    for (const MacroCase &c : cases) {
        SCOPED_TRACE(c.line ? c.line : "(no line)");
        // Flags left over from an earlier command are cleared by every expansion.
        leftListBox.setReread(1);
        rightListBox.setReread(1);
        std::vector<int> positions = c.selected;
        CommandContext context;
        context.commandLine = const_cast<char *>(c.line);
        context.selectedPositions = positions.empty() ? nullptr : positions.data();
        context.selectedCount = (int) positions.size();
        context.entry = c.entry ? gamma : nullptr;
        context.title = const_cast<char *>("Macro");

        int result = commandExpander.expand(&context, c.background);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(commandExpander.overflowed, 0);
        if (c.result == 1) {
            EXPECT_EQ(std::string(commandExpander.text), withPaths(c.text, left, right));
        }
        if (c.line != nullptr) {
            EXPECT_EQ(leftListBox.rereadPending, c.activeReread);
            EXPECT_EQ(rightListBox.rereadPending, c.passiveReread);
        }
    }
    // No macro kind writes to the log on its own.
    EXPECT_EQ(newLogText(), "");
}

TEST_F(CommandExpanderTest, OverflowFailsWithOneLogLine)
{
    // 600 names of 240 characters give far more than 128 KiB of quoted names.
    for (int i = 0; i < 600; i++) {
        char name[256];
        snprintf(name, sizeof name, "%03d%s", i, std::string(237, 'n').c_str());
        tree.writeFile("left/" + std::string(name));
    }
    loadPanel(leftListBox, left);
    std::vector<int> positions;
    for (int p = 1; p <= leftListBox.count(); p++)
        positions.push_back(p);

    CommandContext context;
    context.title = const_cast<char *>("Remove");
    context.commandLine = const_cast<char *>("rm ({A})");
    context.selectedPositions = positions.data();
    context.selectedCount = (int) positions.size();
    EXPECT_EQ(commandExpander.expand(&context, 0), 0);
    EXPECT_EQ(commandExpander.overflowed, 1);
    EXPECT_EQ(commandExpander.text[0], '\0');
    EXPECT_EQ(newLogText(), "Command <Remove> not run: its expanded line is longer than 131071 characters!\n");

    // A cancel afterwards is not an overflow.
    context.commandLine = const_cast<char *>("({P}x)");
    EXPECT_EQ(commandExpander.expand(&context, 0), 0);
    EXPECT_EQ(commandExpander.overflowed, 0);

    // The line that exactly fills the buffer still runs; its background form
    // does not fit.
    std::string full(CommandExpander::textSize - 1, 'x');
    context.commandLine = const_cast<char *>(full.c_str());
    EXPECT_EQ(commandExpander.expand(&context, 0), 1);
    EXPECT_EQ(commandExpander.length, CommandExpander::textSize - 1);
    EXPECT_EQ(commandExpander.expand(&context, 1), 0);
    EXPECT_EQ(commandExpander.overflowed, 1);
    EXPECT_EQ(commandExpander.text[0], '\0');
    EXPECT_NE(newLogText().find("not run"), std::string::npos);
}

// In the background the line is quoted: "/bin/sh -c '" and "' sh &" around
// it, and each single quote written in four characters. A line whose quoted
// form fills the buffer exactly runs; one character more, or a quote in
// place of a letter, does not.
TEST_F(CommandExpanderTest, TheQuotedBackgroundLineFillsTheBufferExactly)
{
    const std::string open = "/bin/sh -c '";
    const std::string close = "' sh &";
    const std::string escaped = "'\\''";
    ASSERT_EQ(std::string(CommandExpander::backgroundOpen), open);
    ASSERT_EQ(std::string(CommandExpander::backgroundClose), close);
    const size_t quotes = 1000;
    const size_t room = CommandExpander::textSize - 1 - open.size() - close.size();
    std::string line;
    std::string quotedLine;
    for (size_t i = 0; i < quotes; i++) {
        line += "'x";
        quotedLine += escaped + "x";
    }
    const std::string letters(room - quotedLine.size(), 'y');
    line += letters;
    quotedLine += letters;

    CommandContext context;
    context.title = const_cast<char *>("Quoted");
    context.commandLine = const_cast<char *>(line.c_str());
    ASSERT_EQ(commandExpander.expand(&context, 1), 1);
    EXPECT_EQ(commandExpander.overflowed, 0);
    EXPECT_EQ(commandExpander.length, CommandExpander::textSize - 1);
    EXPECT_TRUE(std::string(commandExpander.text) == open + quotedLine + close);
    EXPECT_EQ(newLogText(), "");

    const std::string longer[] = {line + "y", line.substr(0, line.size() - 1) + "'"};
    for (const std::string &tooLong : longer) {
        context.commandLine = const_cast<char *>(tooLong.c_str());
        EXPECT_EQ(commandExpander.expand(&context, 1), 0);
        EXPECT_EQ(commandExpander.overflowed, 1);
        EXPECT_EQ(commandExpander.length, 0);
        EXPECT_EQ(newLogText(), "Command <Quoted> not run: its expanded line is longer than 131071 characters!\n");
        // Without the background it fits.
        EXPECT_EQ(commandExpander.expand(&context, 0), 1);
        EXPECT_TRUE(std::string(commandExpander.text) == tooLong);
    }
}

namespace {

// The words that args.sh wrote, one after each NUL; "(none)" when it wrote nothing.
std::multiset<std::string> wordsWritten(const std::string &out)
{
    std::multiset<std::string> received;
    FILE *file = fopen(out.c_str(), "r");
    if (file == nullptr)
        return {"(none)"};
    std::string word;
    for (int c = fgetc(file); c != EOF; c = fgetc(file)) {
        if (c == '\0') {
            received.insert(word);
            word.clear();
        } else {
            word += (char) c;
        }
    }
    fclose(file);
    return received;
}

} // namespace

// Names that are shell syntax, option-like or macro-like reach a program as
// exactly themselves, through the shell (ASYNC, and its background shell)
// and through the splitter (SYNC and the other commands), and nothing else runs.
TEST_F(CommandExpanderTest, HostileNamesRoundTripThroughShellAndSplitter)
{
    const std::vector<std::string> names = {
        "two  words", "dq\"name", "sq'name",     "back\\slash",    "dollar$HOME", "back`id`tick",
        "new\nline",  "-rf",      "({P}A)",      "x); touch P; #", "$(touch Q)",  "({a})",
        "({A}",       "a)b",      "({Q}sure?)",  "\\",             "\"",          "end\\",
        "'",          "'\\''",    "q' #",        "}",
    };
    TempDir hostile;
    for (const std::string &name : names)
        hostile.writeFile(name);
    hostile.writeFile("..args", "");
    std::string script = tree.file("args.sh");
    std::string out = tree.file("argv.out");
    // Written whole, then renamed: a background run's file is complete once it is there.
    tree.writeFile("args.sh",
                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + out + ".part'\nmv '" + out +
                       ".part' '" + out + "'\n",
                   0755);
    loadPanel(leftListBox, hostile.path());
    std::vector<int> positions;
    std::set<std::string> expected;
    for (int p = 1; p <= leftListBox.count(); p++) {
        std::string name = leftListBox.get(p - 1)->name;
        if (name == ".." || name == "..args")
            continue;
        positions.push_back(p);
        expected.insert(name[0] == '-' ? "./" + name : name);
    }
    ASSERT_EQ(positions.size(), names.size());

    std::string line = "\"" + script + "\" ({A}) ({a})";
    CommandContext context;
    context.commandLine = const_cast<char *>(line.c_str());
    context.selectedPositions = positions.data();
    context.selectedCount = (int) positions.size();
    std::multiset<std::string> wanted(expected.begin(), expected.end());
    std::string first = leftListBox.get(positions[0] - 1)->name;
    wanted.insert(first[0] == '-' ? "./" + first : first);

    // Through /bin/sh, in the panel's directory, and in the background.
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    for (int background = 0; background <= 1; background++) {
        SCOPED_TRACE(background ? "in the background" : "in the foreground");
        ASSERT_EQ(commandExpander.expand(&context, background), 1);
        std::string expanded = commandExpander.text;
        remove(out.c_str());
        ASSERT_EQ(chdir(hostile.path().c_str()), 0);
        int status = system(expanded.c_str());
        ASSERT_EQ(chdir(saved), 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << expanded;
        for (int waited = 0; waited < 2000 && access(out.c_str(), F_OK) != 0; waited++)
            usleep(10000);
        EXPECT_EQ(wordsWritten(out), wanted);
    }

    // Nothing but the names was created or run.
    std::set<std::string> present;
    DIR *dir = opendir(hostile.path().c_str());
    for (struct dirent *found = readdir(dir); found != nullptr; found = readdir(dir))
        present.insert(found->d_name);
    closedir(dir);
    EXPECT_EQ(present.size(), names.size() + 3);  // ".", ".." and "..args"

    // Through the argument splitter.
    ASSERT_EQ(commandExpander.expand(&context, 0), 1);
    std::string expanded = commandExpander.text;
    std::vector<char *> argv(names.size() * 2 + 8);
    std::vector<char> copy(expanded.begin(), expanded.end());
    copy.push_back('\0');
    int words = splitCommandLine(copy.data(), argv.data(), (int) argv.size());
    ASSERT_EQ(words, (int) wanted.size() + 1);
    EXPECT_EQ(std::string(argv[0]), script);
    std::multiset<std::string> split;
    for (int i = 1; i < words; i++)
        split.insert(argv[i]);
    EXPECT_EQ(split, wanted);
}

// In the background the names and paths that the macros quoted reach the
// background shell unchanged: only each single quote is written as '\''.
TEST_F(CommandExpanderTest, QuotedNamesAndPathsStandUnchangedInTheBackgroundLine)
{
    TempDir hostile;
    const std::string name = "sq'q\"d$x`id`\\e";
    hostile.writeFile("it's here/" + name);
    loadPanel(leftListBox, hostile.file("it's here"));
    ASSERT_EQ(leftListBox.count(), 2);
    ASSERT_EQ(std::string(leftListBox.get(1)->name), name);
    std::vector<int> positions = {2};
    CommandContext context;
    context.commandLine = const_cast<char *>("cat ({a}) ({A}) ({P}A) 'the end'");
    context.selectedPositions = positions.data();
    context.selectedCount = 1;

    ASSERT_EQ(commandExpander.expand(&context, 0), 1);
    const std::string quotedName = "\"sq'q\\\"d\\$x\\`id\\`\\\\e\"";
    const std::string quotedPath = "\"" + hostile.path() + "/it's here\"";
    const std::string foreground = "cat " + quotedName + " " + quotedName + "  " + quotedPath + " 'the end'";
    EXPECT_EQ(std::string(commandExpander.text), foreground);

    ASSERT_EQ(commandExpander.expand(&context, 1), 1);
    const std::string nameInQuotes = "\"sq'\\''q\\\"d\\$x\\`id\\`\\\\e\"";
    const std::string pathInQuotes = "\"" + hostile.path() + "/it'\\''s here\"";
    EXPECT_EQ(std::string(commandExpander.text), "/bin/sh -c 'cat " + nameInQuotes + " " + nameInQuotes + "  " +
                                                     pathInQuotes + " '\\''the end'\\''' sh &");
}

// A position the panel does not hold cancels with a line instead of reading
// past the list.
TEST_F(CommandExpanderTest, SelectionPositionOutsideThePanelCancels)
{
    const std::vector<std::vector<int>> selections = {{2, 6}, {6, 2}, {0}, {3, -1}};
    for (const std::vector<int> &selection : selections) {
        std::vector<int> positions = selection;
        CommandContext context;
        context.commandLine = const_cast<char *>("rm ({A})");
        context.selectedPositions = positions.data();
        context.selectedCount = (int) positions.size();
        EXPECT_EQ(commandExpander.expand(&context, 0), 0);
        EXPECT_EQ(commandExpander.overflowed, 0);
        std::string log = newLogText();
        EXPECT_EQ(log.find("Selected position "), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}
