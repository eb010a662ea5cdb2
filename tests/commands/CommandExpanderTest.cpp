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
        {"xterm", {}, nullptr, 1, 1, "{ xterm\n\n} &", 0, 0},
        {"({R}A)xterm ({P}A)", {}, nullptr, 1, 1, "{ xterm \"%L\"\n\n} &", 1, 0},
        // A comment or a sequence stays inside the group that goes to the background.
        {"xterm -bg ({a}) #1", {}, "gamma", 1, 1, "{ xterm -bg \"gamma\" #1\n\n} &", 0, 0},
        {"sleep 6; true", {}, nullptr, 1, 1, "{ sleep 6; true\n\n} &", 0, 0},
        {"make &", {}, nullptr, 1, 1, "{ make &\n\n} &", 0, 0},
        {"", {}, nullptr, 1, 1, "{ \n\n} &", 0, 0},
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

    // The line that exactly fills the buffer still runs; the group around it
    // for the background does not fit.
    std::string full(CommandExpander::textSize - 1, 'x');
    context.commandLine = const_cast<char *>(full.c_str());
    EXPECT_EQ(commandExpander.expand(&context, 0), 1);
    EXPECT_EQ(commandExpander.length, CommandExpander::textSize - 1);
    EXPECT_EQ(commandExpander.expand(&context, 1), 0);
    EXPECT_EQ(commandExpander.overflowed, 1);
    EXPECT_NE(newLogText().find("not run"), std::string::npos);

    // In the background: a line that fills the buffer with its group runs,
    // one character more does not.
    const size_t group = strlen(CommandExpander::backgroundOpen) + strlen(CommandExpander::backgroundClose);
    std::string fits(CommandExpander::textSize - 1 - group, 'x');
    context.commandLine = const_cast<char *>(fits.c_str());
    EXPECT_EQ(commandExpander.expand(&context, 1), 1);
    EXPECT_EQ(commandExpander.overflowed, 0);
    EXPECT_EQ(commandExpander.length, CommandExpander::textSize - 1);
    EXPECT_EQ(std::string(commandExpander.text), "{ " + fits + "\n\n} &");
    fits += 'x';
    context.commandLine = const_cast<char *>(fits.c_str());
    EXPECT_EQ(commandExpander.expand(&context, 1), 0);
    EXPECT_EQ(commandExpander.overflowed, 1);
}

// Names that are shell syntax, option-like or macro-like reach a program as
// exactly themselves, through the shell (ASYNC) and through the splitter
// (SYNC and the other commands), and nothing else runs.
TEST_F(CommandExpanderTest, HostileNamesRoundTripThroughShellAndSplitter)
{
    const std::vector<std::string> names = {
        "two  words", "dq\"name", "sq'name",     "back\\slash",    "dollar$HOME", "back`id`tick",
        "new\nline",  "-rf",      "({P}A)",      "x); touch P; #", "$(touch Q)",  "({a})",
        "({A}",       "a)b",      "({Q}sure?)",  "\\",             "\"",          "end\\",
    };
    TempDir hostile;
    for (const std::string &name : names)
        hostile.writeFile(name);
    hostile.writeFile("..args", "");
    std::string script = tree.file("args.sh");
    std::string out = tree.file("argv.out");
    tree.writeFile("args.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + out + "'\n",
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
    ASSERT_EQ(commandExpander.expand(&context, 0), 1);
    std::string expanded = commandExpander.text;
    std::multiset<std::string> wanted(expected.begin(), expected.end());
    std::string first = leftListBox.get(positions[0] - 1)->name;
    wanted.insert(first[0] == '-' ? "./" + first : first);

    // Through /bin/sh, in the panel's directory.
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(hostile.path().c_str()), 0);
    int status = system(expanded.c_str());
    ASSERT_EQ(chdir(saved), 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << expanded;
    FILE *file = fopen(out.c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::multiset<std::string> received;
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
    EXPECT_EQ(received, wanted);

    // Nothing but the names was created or run.
    std::set<std::string> present;
    DIR *dir = opendir(hostile.path().c_str());
    for (struct dirent *found = readdir(dir); found != nullptr; found = readdir(dir))
        present.insert(found->d_name);
    closedir(dir);
    EXPECT_EQ(present.size(), names.size() + 3);  // ".", ".." and "..args"

    // Through the argument splitter.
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
