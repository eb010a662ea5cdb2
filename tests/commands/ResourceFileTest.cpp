/*
 * Runs the configuration parser on texts written to temporary files, then flattens the global
 * button, popup, type-check and menu lists into one string so each case can compare the result
 * with a single expected text. Every parse error shows up as "parse error in line N", both on
 * standard output and in the log pane. Other tests cover how openResourceFile chooses the file
 * (the per-user file before the global one, with files that are not regular refused), the sorting
 * that readResourceFile adds, and the sample configuration. The lists are global, so tests reset
 * them before and after use.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "commands/BinCheck.h"
#include "commands/DefaultCheck.h"
#include "commands/DirCheck.h"
#include "commands/ExecCheck.h"
#include "commands/ExtCheck.h"
#include "commands/ResourceFile.h"
#include "shell/globals.h"
#include "support/ChildProcess.h"
#include "support/EnvironmentGuard.h"
#include "support/LogCapture.h"
#include "support/StdoutCapture.h"
#include "support/TempDir.h"
#include "support/TestData.h"

namespace {

// The command names used to turn a function pointer back into its keyword. The first match in this
// order wins.
const char *const keywords[] = {"SYNC", "ASYNC", "READDIR", "VIEW", "VIEWHEX", "VIEWASCII", "ABOUT",
                                "RESTART", "EXIT", "SELECTALL", "SELECTTOGGLE", "SELECTWILDCARD",
                                "DESELECTALL"};

// Walks the keywords and returns the first one whose table entry is this function. With a null
// function the check fails for every keyword, so the result is "?".
std::string keywordOf(CommandFunction function)
{
    for (const char *keyword : keywords)
        if (function != nullptr && commandTable.find(keyword) == function)
            return keyword;
    return "?";
}

// Everything the parser may fill, written out in list order.
std::string describeEntry(const CommandEntry *entry)
{
    // For example, a button named neg with priority -7 and empty command line and notify text
    // gives "neg|SYNC|-7||".
    return std::string(entry->name) + "|" + keywordOf(entry->function) + "|" +
           std::to_string(entry->priority) + "|" + entry->commandLine + "|" + entry->notify;
}

// The kind is chosen by trying dynamic_cast in a fixed order. EXT adds its extension and BIN adds
// length@offset: "[89504e47] [ 12]" gives 4@12, four bytes at offset 12.
std::string describeType(TypeCheck *type)
{
    std::string kind = "?";
    std::string extra;
    if (dynamic_cast<DirCheck *>(type) != nullptr)
        kind = "DIR";
    else if (dynamic_cast<ExecCheck *>(type) != nullptr)
        kind = "EXEC";
    else if (dynamic_cast<DefaultCheck *>(type) != nullptr)
        kind = "DEFAULT";
    else if (ExtCheck *ext = dynamic_cast<ExtCheck *>(type)) {
        kind = "EXT";
        extra = std::string("|") + ext->extension;
    } else if (BinCheck *bin = dynamic_cast<BinCheck *>(type)) {
        kind = "BIN";
        extra = "|" + std::to_string(bin->length) + "@" + std::to_string(bin->offset);
    }
    return kind + ":" + describeEntry(type) + extra;
}

// Prints buttons, popups, type checks and then menus 0 to 15, each line tagged by its list. A menu
// title appears only when it is not the default, so a reset state prints "".
std::string describeGlobals()
{
    std::string text;
    // Each list is walked with first() and next() until next() returns null.
    for (CommandEntry *entry = buttonEntries.first(); entry != nullptr; entry = buttonEntries.next())
        text += "B " + describeEntry(entry) + "\n";
    for (CommandEntry *entry = popupEntries.first(); entry != nullptr; entry = popupEntries.next())
        text += "P " + describeEntry(entry) + "\n";
    for (TypeCheck *type = typeChecks.first(); type != nullptr; type = typeChecks.next())
        text += "T " + describeType(type) + "\n";
    for (int i = 0; i < 16; i++) {
        UserMenu &menu = menus[i];
        if (strcmp(menu.title, "<No Title defined>") != 0)
            text += "M" + std::to_string(i) + " title " + menu.title + "\n";
        for (CommandEntry *entry = menu.entries.first(); entry != nullptr; entry = menu.entries.next())
            text += "M" + std::to_string(i) + " " + describeEntry(entry) + "\n";
    }
    return text;
}

// Puts the default title back as well, so that describeGlobals prints no leftover title lines from
// an earlier case.
void resetGlobals()
{
    buttonEntries.clear();
    popupEntries.clear();
    typeChecks.clear();
    for (UserMenu &menu : menus) {
        menu.entries.clear();
        strcpy(menu.title, "<No Title defined>");
    }
}

// Runs the parser on a text and returns what it wrote to standard output.
std::string parseText(const std::string &text)
{
    // The text goes into an unnamed temporary file and is rewound, so the parser reads it from the
    // start, as it would a real file. If no file can be made, a marker string is returned that no
    // expected output equals.
    FILE *file = tmpfile();
    if (file == nullptr)
        return "(no temporary file)";
    fwrite(text.data(), 1, text.size(), file);
    rewind(file);
    std::string output = captureStdout([file] { parseResourceFile(file); });
    fclose(file);
    return output;
}

// fields(3) gives "[f0] [f1] [f2] \n". The parser rejects 9 through 17 fields and 40 fields in
// these cases.
std::string fields(int count)
{
    std::string line;
    for (int i = 0; i < count; i++)
        line += "[f" + std::to_string(i) + "] ";
    return line + "\n";
}

// One parser case: its name, which also names the test, its input, the expected standard output
// and the expected describeGlobals() text.
struct ParseCase {
    const char *name;
    std::string text;
    std::string output;   // on standard output
    std::string globals;  // describeGlobals() afterwards
};

std::vector<ParseCase> parseCases()
{
    // 70 characters, more than the 63 that a menu title keeps. In the expected lists, entries run
    // from the last line of the file to the first, because parsing alone does not sort. Empty and
    // non-numeric priorities read as 0, and " 5" and "5x" read as 5. Menu numbers 16 and -1 are
    // errors, an empty one means menu 0.
    std::string longTitle(70, 't');
    return {
        {"CommandMustMatchExactly",
         "[Button]\n[A] [sync] [0] [] []\n[B] [ SYNC] [0] [] []\n[C] [NOPE] [0] [] []\n",
         "parse error in line 2\nparse error in line 3\nparse error in line 4\n", ""},
        {"ButtonFieldCounts", "[Button]\n[A] [SYNC] [0] []\n[B] [SYNC] [0] [] [] []\n",
         "parse error in line 2\nparse error in line 3\n", ""},
        {"NineToSixteenFields",
         "[TypeCheck]\n" + fields(9) + fields(10) + fields(11) + fields(12) + fields(13) + fields(14) +
             fields(15) + fields(16),
         "parse error in line 2\nparse error in line 3\nparse error in line 4\nparse error in line 5\n"
         "parse error in line 6\nparse error in line 7\nparse error in line 8\nparse error in line 9\n",
         ""},
        {"MoreThanSixteenFieldsInSection", "[Menu]\n" + fields(17) + fields(40),
         "parse error in line 2\nparse error in line 3\n", ""},
        {"BracketAfterSixteenthField", "[Button]\n" + fields(16) + "[never closed\n",
         "parse error in line 2\n", ""},
        {"Priorities",
         "[Button]\n[e] [SYNC] [] [] []\n[x] [SYNC] [x] [] []\n[b5] [SYNC] [ 5] [] []\n"
         "[5x] [SYNC] [5x] [] []\n[neg] [SYNC] [-7] [] []\n",
         "",
         "B neg|SYNC|-7||\nB 5x|SYNC|5||\nB b5|SYNC|5||\nB x|SYNC|0||\nB e|SYNC|0||\n"},
        {"MenuNumbers",
         "[Menu]\n[16] [A] [SYNC] [0] [] []\n[-1] [B] [SYNC] [0] [] []\n[] [C] [SYNC] [0] [] []\n"
         "[15] [D] [SYNC] [0] [] []\n[16] [Title]\n[ 3] [Three]\n",
         "parse error in line 2\nparse error in line 3\nparse error in line 6\n",
         "M0 C|SYNC|0||\nM3 title Three\nM15 D|SYNC|0||\n"},
        {"MenuBadNumberAndCommandIsOneError", "[Menu]\n[99] [A] [NOPE] [0] [] []\n",
         "parse error in line 2\n", ""},
        {"MenuTitleCutTo63", "[Menu]\n[1] [" + longTitle + "]\n", "",
         "M1 title " + std::string(63, 't') + "\n"},
        {"LaterTitleReplaces", "[Menu]\n[2] [First]\n[2] [Second]\n", "", "M2 title Second\n"},
        {"MenuFieldCounts", "[Menu]\n[1] [A] [SYNC]\n[1] [A] [SYNC] [0] []\n",
         "parse error in line 2\nparse error in line 3\n", ""},
        {"TypeChecks",
         "[TypeCheck]\n[DIR] [Directory] [READDIR] [1] [({a})] []\n"
         "[EXEC] [Prog] [ASYNC] [-1] [./({a})] []\n[DEFAULT] [default] [VIEW] [-2] [({a})] []\n"
         "[EXT] [Gzip] [SYNC] [0] [gzip -l ({a})] [] [.gz]\n"
         "[BIN] [PNG] [VIEWHEX] [0] [({a})] [] [89504e47] [ 12]\n",
         "",
         "T BIN:PNG|VIEWHEX|0|({a})||4@12\nT EXT:Gzip|SYNC|0|gzip -l ({a})||.gz\n"
         "T DEFAULT:default|VIEW|-2|({a})|\nT EXEC:Prog|ASYNC|-1|./({a})|\n"
         "T DIR:Directory|READDIR|1|({a})|\n"},
        {"TypeCheckKindsAndCounts",
         "[TypeCheck]\n[DIR] [D] [READDIR] [1] [] [] [x]\n[EXT] [E] [VIEW] [0] [] []\n"
         "[dir] [D] [READDIR] [1] [] []\n[BIN] [B] [VIEW] [0] [] [] [00]\n"
         "[DIR] [D] [readdir] [1] [] []\n[Button] [X]\n",
         "parse error in line 2\nparse error in line 3\nparse error in line 4\nparse error in line 5\n"
         "parse error in line 6\nparse error in line 7\n",
         ""},
        {"MainRecords",
         "[Main]\n[LeftDirectory] [] []\n[Left] [/tmp] [x]\n[RightDirectory] [/tmp]\n",
         "parse error in line 3\nparse error in line 4\n", ""},
        {"SectionsSwitch",
         "[Button]\n[A] [SYNC] [0] [] []\n[Popup]\n[B] [SELECTALL] [0] [] []\n[Menu]\n"
         "[0] [C] [EXIT] [0] [] []\n",
         "", "B A|SYNC|0||\nP B|SELECTALL|0||\nM0 C|EXIT|0||\n"},
    };
}

// SetUp reads away whatever the log holds, so the newLogText() in a test returns only the lines
// from that one parse.
class ResourceFileTest : public testing::TestWithParam<ParseCase> {
protected:
    void SetUp() override
    {
        startLogCaptureForTests();
        newLogText();
        resetGlobals();
    }
    void TearDown() override { resetGlobals(); }
};

TEST_P(ResourceFileTest, OutputAndLists)
{
    const ParseCase &c = GetParam();
    EXPECT_EQ(parseText(c.text), c.output);
    EXPECT_EQ(describeGlobals(), c.globals);
    // The log pane gets the same lines as the terminal.
    EXPECT_EQ(newLogText(), c.output);
}

// Each instance takes its case's name, so the names must be unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(Lines, ResourceFileTest, testing::ValuesIn(parseCases()),
                         [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

// Main records set each panel's path and format. Empty fields give empty strings, not null
// pointers.
TEST(ResourceFileTest, StartupRecordsReachThePanels)
{
    resetGlobals();
    EXPECT_EQ(parseText("[Main]\n[LeftDirectory] [/var/x y] [({Name}-20)]\n[RightDirectory] [] []\n"), "");
    EXPECT_STREQ(leftListBox.path, "/var/x y");
    ASSERT_NE(leftListBox.format, nullptr);
    EXPECT_STREQ(leftListBox.format, "({Name}-20)");
    EXPECT_STREQ(rightListBox.path, "");
    ASSERT_NE(rightListBox.format, nullptr);
    EXPECT_STREQ(rightListBox.format, "");
}

// File choice: the per-user file, else the global one.
class ResourceFileTest_FileChoice : public testing::Test {
protected:
    // The global file's first line is "global", so firstLineOf shows which file openResourceFile
    // chose.
    void SetUp() override
    {
        dir.writeFile("global", "global\n");
        global = dir.file("global");
    }

    // Returns "(none)" for a null file. Otherwise it closes the file after reading its first line.
    std::string firstLineOf(FILE *file)
    {
        if (file == nullptr)
            return "(none)";
        char line[256] = "";
        if (fgets(line, sizeof line, file) == nullptr)
            line[0] = '\0';
        fclose(file);
        return line;
    }

    EnvironmentGuard savedHome{"HOME"};
    TempDir dir;
    std::string global;
};

TEST_F(ResourceFileTest_FileChoice, UserFileWinsWhenItOpens)
{
    dir.writeFile("home/.telvorc", "user\n");
    setenv("HOME", dir.file("home").c_str(), 1);
    EXPECT_EQ(firstLineOf(openResourceFile(global.c_str())), "user\n");
}

TEST_F(ResourceFileTest_FileChoice, GlobalFileWithoutUserFile)
{
    dir.makeDir("home");
    setenv("HOME", dir.file("home").c_str(), 1);
    EXPECT_EQ(firstLineOf(openResourceFile(global.c_str())), "global\n");
}

// The working directory holds a .telvorc, so passing shows that without HOME no user file is
// looked for relative to it.
TEST_F(ResourceFileTest_FileChoice, HomeUnsetReadsGlobalFile)
{
    dir.writeFile("home/.telvorc", "user\n");
    ASSERT_EQ(chdir(dir.file("home").c_str()), 0);
    unsetenv("HOME");
    EXPECT_EQ(firstLineOf(openResourceFile(global.c_str())), "global\n");
}

// When neither the user file nor the global file opens, the result is null.
TEST_F(ResourceFileTest_FileChoice, NeitherOpens)
{
    setenv("HOME", dir.file("missing").c_str(), 1);
    EXPECT_EQ(openResourceFile(dir.file("missing-too").c_str()), nullptr);
}

TEST_F(ResourceFileTest_FileChoice, HomeTooLongFallsBackToGlobalFile)
{
    // HOME plus "/.telvorc" is 259 characters; cut to the 255 that fit it would
    // name HOME + "/.te", which exists here and must not be read.
    std::string home = dir.path() + "/";
    // The padding makes the directory exactly 250 characters long, whatever the temporary
    // directory's length. Adding "/.telvorc" gives 259.
    home += std::string(250 - home.size(), 'h');
    ASSERT_EQ(home.size(), 250u);
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    std::string cut = home + "/.te";
    FILE *bait = fopen(cut.c_str(), "w");
    ASSERT_NE(bait, nullptr);
    fputs("cut name\n", bait);
    fclose(bait);
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(firstLineOf(openResourceFile(global.c_str())), "global\n");

    // Far longer than the buffer.
    std::string huge = "/" + std::string(5000, 'x');
    setenv("HOME", huge.c_str(), 1);
    EXPECT_EQ(firstLineOf(openResourceFile(global.c_str())), "global\n");
}

// A configuration file that is no regular file is refused without being
// read, the user's as the global one, and the search ends there: a FIFO
// would hold the open until a writer comes, /dev/zero would never end. Run
// in a child with a bound, so that a wait fails the test instead of holding it.
TEST_F(ResourceFileTest_FileChoice, NoRegularFileIsRefusedUnread)
{
    // Each case pairs a way to create a file that is not a regular file with the reason
    // openResourceFile must give for refusing it.
    struct Case {
        const char *kind;
        std::function<void(const std::string &)> make;
        const char *refusal;
    } kinds[] = {
        {"directory", [&](const std::string &name) { dir.makeDir(name); }, "Is a directory"},
        {"FIFO", [&](const std::string &name) { dir.makeFifo(name); }, "Not a regular file"},
        {"link to /dev/zero", [&](const std::string &name) { dir.makeLink(name, "/dev/zero"); }, "Not a regular file"},
    };
    for (const Case &c : kinds) {
        for (bool user : {true, false}) {
            SCOPED_TRACE(std::string(c.kind) + (user ? " as the user's file" : " as the global file"));
            // Names inside the fixture, one set per case.
            std::string home = std::string(user ? "user-" : "global-") + c.kind;
            std::string file = user ? home + "/.telvorc" : home + "/telvorc";
            dir.makeDir(home);
            c.make(file);
            std::string refused = dir.file(file);
            // For the user case the normal global file is passed, and it must not be opened
            // because the search stops at the refusal. For the global case the home directory has
            // no .telvorc, so the refused file is reached as the global one.
            std::string globalName = user ? global : refused;
            setenv("HOME", dir.file(home).c_str(), 1);
            // The child reports "none" or "opened", the name it tried and the refusal, and it is
            // bounded by the 10 passed here. The expected report names the refused file.
            std::string seen = runInChild(
                [&] {
                    char name[resourceNameSize] = "";
                    const char *refusal = nullptr;
                    FILE *opened = openResourceFile(globalName.c_str(), name, &refusal);
                    std::string report = std::string(opened == nullptr ? "none" : "opened") + "|" + name + "|" +
                                         (refusal != nullptr ? refusal : "(no refusal)");
                    reportFromChild(report.c_str());
                    _exit(0);
                },
                10);
            EXPECT_EQ(seen, "none|" + refused + "|" + c.refusal);
        }
    }
}

// readResourceFile sorts every list after reading: higher priority first,
// equal priorities in reverse file order.
TEST(ResourceFileTest, SortsEveryList)
{
    // readResourceFile finds the file through HOME, and the guard's scope ends the HOME change
    // right after the read. Equal priorities (three, two, one) come out in reverse file order.
    // Type checks go from 1 to 0 to -2.
    resetGlobals();
    TempDir dir;
    dir.writeFile(".telvorc",
                  "[Button]\n[one] [SYNC] [0] [] []\n[two] [SYNC] [0] [] []\n[three] [SYNC] [0] [] []\n"
                  "[Popup]\n[p0] [SYNC] [0] [] []\n[p5] [SYNC] [5] [] []\n[pm1] [SYNC] [-1] [] []\n"
                  "[Menu]\n[4] [m1] [SYNC] [1] [] []\n[4] [m9] [SYNC] [9] [] []\n"
                  "[TypeCheck]\n[DEFAULT] [d] [VIEW] [-2] [] []\n[DIR] [dir] [READDIR] [1] [] []\n"
                  "[EXT] [e] [VIEW] [0] [] [] [.c]\n");
    {
        EnvironmentGuard home("HOME", dir.path());
        readResourceFile();
    }
    EXPECT_EQ(describeGlobals(),
              "B three|SYNC|0||\nB two|SYNC|0||\nB one|SYNC|0||\n"
              "P p5|SYNC|5||\nP p0|SYNC|0||\nP pm1|SYNC|-1||\n"
              "T DIR:dir|READDIR|1||\nT EXT:e|VIEW|0|||.c\nT DEFAULT:d|VIEW|-2||\n"
              "M4 m9|SYNC|9||\nM4 m1|SYNC|1||\n");
    resetGlobals();
}

// The sample configuration that the install puts in place parses cleanly.
TEST(ResourceFileTest, ParsesWithoutErrors)
{
    // The counts are those of the sample file as installed, so they must change along with it.
    resetGlobals();
    std::string text = sampleConfigurationText();
    ASSERT_NE(text, "") << "config/telvorc cannot be read";
    EXPECT_EQ(parseText(text), "");
    EXPECT_EQ(buttonEntries.count(), 9);
    EXPECT_EQ(popupEntries.count(), 7);
    EXPECT_EQ(typeChecks.count(), 12);
    EXPECT_STREQ(menus[0].title, "File");
    EXPECT_STREQ(menus[1].title, "Select");
    EXPECT_STREQ(menus[2].title, "Telvo");
    EXPECT_EQ(menus[0].entries.count(), 6);
    EXPECT_EQ(menus[1].entries.count(), 4);
    EXPECT_EQ(menus[2].entries.count(), 4);
    // Menus 3 to 15 are not used by the sample file.
    for (int i = 3; i < 16; i++)
        EXPECT_EQ(menus[i].entries.count(), 0);
    int executables = 0;
    for (TypeCheck *type = typeChecks.first(); type != nullptr; type = typeChecks.next()) {
        if (dynamic_cast<ExecCheck *>(type) == nullptr)
            continue;
        executables++;
        // The double-clicked file itself, not a namesake on the search path.
        EXPECT_EQ(strncmp(type->commandLine, "./({a})", 7), 0) << type->commandLine;
        EXPECT_EQ(keywordOf(type->function), "ASYNC");
    }
    EXPECT_EQ(executables, 1);
    resetGlobals();
}

} // namespace
