#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/ResourceParser.h"
#include "support/LogCapture.h"
#include "support/StdoutCapture.h"
#include "support/TempDir.h"

// The configuration's text as lines, sections and bracketed fields, read with
// a record function that writes down what it is handed: a record whose first
// field is "refuse" is refused, every other one taken.
namespace {

std::string records;

const char *sectionLetter(ResourceSection section)
{
    switch (section) {
    case typeCheckSection:
        return "T";
    case buttonSection:
        return "B";
    case menuSection:
        return "M";
    case popupSection:
        return "P";
    case mainSection:
        return "Main";
    case noSection:
        break;
    }
    return "none";
}

// One line per record: section, field count, then the stored fields.
int writeDown(ResourceSection section, int count, char **fields)
{
    records += std::string(sectionLetter(section)) + " " + std::to_string(count);
    for (int i = 0; i < count && i < resourceFieldSlots; i++)
        records += (i == 0 ? " " : "|") + std::string(fields[i]);
    records += "\n";
    return std::string(fields[0]) != "refuse";
}

struct Parsed {
    std::string output;  // on standard output
    std::string records; // what the record function was handed
    std::string log;     // what reached the log pane
    int result;
};

Parsed parse(const std::string &text)
{
    Parsed parsed{"", "", "", -1};
    FILE *file = tmpfile();
    if (file == nullptr)
        return parsed;
    fwrite(text.data(), 1, text.size(), file);
    rewind(file);
    startLogCaptureForTests();
    newLogText();
    records.clear();
    parsed.output = captureStdout([file, &parsed] { parsed.result = parseResourceLines(file, writeDown); });
    fclose(file);
    parsed.records = records;
    parsed.log = newLogText();
    return parsed;
}

std::string errorIn(int line)
{
    return "parse error in line " + std::to_string(line) + "\n";
}

// A line of exactly length characters (line end not counted): head, filled
// with fill up to tail, which ends it.
std::string lineOf(size_t length, const std::string &head, const std::string &tail, char fill = 'x')
{
    return head + std::string(length - head.size() - tail.size(), fill) + tail;
}

struct LineCase {
    const char *name;
    std::string text;
    std::string output;
    std::string records;
};

std::ostream &operator<<(std::ostream &out, const LineCase &c)
{
    return out << c.name;
}

class ResourceParserTest : public testing::TestWithParam<LineCase> {};

TEST_P(ResourceParserTest, OutputAndRecords)
{
    const LineCase &c = GetParam();
    Parsed parsed = parse(c.text);
    EXPECT_EQ(parsed.output, c.output);
    EXPECT_EQ(parsed.records, c.records);
    // The log pane gets the same lines as the terminal.
    EXPECT_EQ(parsed.log, c.output);
    EXPECT_EQ(parsed.result, 0);
}

const std::string longComment = "#" + std::string(254, 'c'); // 255 characters before the line end
const std::string longRecord = "[Cut] [SYNC] [0] [" + std::string(250, 'x') + "] []\n";
const std::string disabled = "# disabled: " + std::string(260, 'x') + "[Danger] [ASYNC] [9] [touch PWNED] []\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, ResourceParserTest,
    testing::Values(
        LineCase{"EmptyFile", "", "", ""},
        LineCase{"CommentsOnly", "# [Button]\n#[Popup]\n", "", ""},
        LineCase{"LastLineWithoutLineEnd", "[Button]\n[A] [SYNC]", "", "B 2 A|SYNC\n"},
        LineCase{"RecordBeforeAnyHeaderIsIgnored", "[A] [SYNC] [0] [] []\n[Button]\n", "", ""},
        LineCase{"HeaderWithTextAround", "buttons: [Button] follow\n[A] [SYNC] [1] [ls] [n]\n", "",
                 "B 5 A|SYNC|1|ls|n\n"},
        LineCase{"BracketRestartsField", "[x[Button]\n[A] [SYNC] [0] [] []\n", "", "B 5 A|SYNC|0||\n"},
        LineCase{"FieldsWithoutGap", "[Popup]\n[a][SYNC][2][b][c]\n", "", "P 5 a|SYNC|2|b|c\n"},
        LineCase{"FieldsKeepBlanksAndTabs", "[Button]\n[ A b ]\t[ASYNC]\t[0]\t[ x\ty ]\t[ ]\n", "",
                 "B 5  A b |ASYNC|0| x\ty | \n"},
        LineCase{"HashInsideLineIsText", " #[Button]\n[#A] [SYNC] [0] [#] []\n", "", "B 5 #A|SYNC|0|#|\n"},
        LineCase{"WrongCaseHeaderKeepsSection", "[Button]\n[button]\n[A] [SYNC] [0] [] []\n", "",
                 "B 5 A|SYNC|0||\n"},
        LineCase{"UnknownOneFieldKeepsSection", "[Popup]\n[Buttons]\n[A] [SYNC] [0] [] []\n", "",
                 "P 5 A|SYNC|0||\n"},
        LineCase{"EverySectionWord",
                 "[TypeCheck]\n[t] [1]\n[Button]\n[b] [2]\n[Menu]\n[m] [3]\n[Popup]\n[p] [4]\n[Main]\n[l] [5]\n", "",
                 "T 2 t|1\nB 2 b|2\nM 2 m|3\nP 2 p|4\nMain 2 l|5\n"},
        LineCase{"RefusedRecordIsOneError", "[Menu]\n[refuse] [1]\n\n[refuse] [2] [3]\n",
                 errorIn(2) + errorIn(4), "M 2 refuse|1\nM 3 refuse|2|3\n"},
        // The record function is told the true count; only the first 16 fields are stored.
        LineCase{"SeventeenFieldsInSection", "[Menu]\n" + std::string("[a]") + std::string(16, ']') + "\n", "",
                 "M 17 a" + std::string(15, '|') + "\n"},
        LineCase{"MoreThanSixteenFieldsOutsideSection", std::string(17, ']') + "\n" + std::string(60, ']') + "\n",
                 "", ""},
        LineCase{"StrayBracketClosesEmptyField", "[Button]\nstray] [SYNC] [3] [x] [y]\n", "",
                 "B 5 |SYNC|3|x|y\n"},
        LineCase{"StrayBracketAfterHeaderLine", "[Button]\n]\n[A] [SYNC] [0] [] []\n", "", "B 5 A|SYNC|0||\n"},
        LineCase{"LineOf255CharactersIsOneLine", "[Button]\n" + longComment + "\n[refuse] [SYNC] [0] []\n", errorIn(3),
                 "B 4 refuse|SYNC|0|\n"},
        LineCase{"LongCommentStaysAComment", "[Popup]\n" + disabled + "[refuse] [SYNC] [0] []\n", errorIn(3),
                 "P 4 refuse|SYNC|0|\n"},
        LineCase{"RecordTooLongIsOneError", "[Button]\n" + longRecord + "[refuse] [nope] [0] [] []\n",
                 errorIn(2) + errorIn(3), "B 5 refuse|nope|0||\n"},
        LineCase{"RecordTooLongBeforeAnyHeaderIsIgnored", longRecord + "[Button]\n[refuse] [nope] [0] [] []\n",
                 errorIn(3), "B 5 refuse|nope|0||\n"},
        LineCase{"HeaderTooLongIsAnError",
                 "[Button]\n" + std::string(300, ' ') + "[Popup]\n[A] [SYNC] [0] [] []\n", errorIn(2),
                 "B 5 A|SYNC|0||\n"},
        LineCase{"TextPastTheFieldsKeepsTheRecord",
                 "[Button]\n[A] [SYNC] [1] [ls] [n] " + std::string(600, 'c') + " [\n[refuse] [0]\n", errorIn(3),
                 "B 5 A|SYNC|1|ls|n\nB 2 refuse|0\n"}),
    [](const testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

// Long lines: each is read to its end, its first 255 characters are kept,
// and a "]" beyond them makes a record that cannot be read as written. What
// such a line does is asserted before the first section (no section), in a
// section that another follows, and in the last section (also as the file's
// last line, without a line end); the lines after it keep their true numbers.
struct LongLine {
    const char *name;
    std::string line;
    // What the line gives in a section: the record handed over, "error",
    // "Popup" when it makes the Popup section current, or "" for nothing.
    std::string inSection;
    // The same before the first section.
    std::string beforeSections;
};

const std::vector<LongLine> &longLines()
{
    static const std::vector<LongLine> lines = {
        // 254 characters and the line end fill the buffer exactly.
        {"Record254", lineOf(254, "[L] [", "]"), "2 L|" + std::string(248, 'x'), ""},
        // The 255th character is the last one kept.
        {"Record255", lineOf(255, "[L] [", "]"), "2 L|" + std::string(249, 'x'), ""},
        // The 256th is the first one past the buffer.
        {"Record256", lineOf(256, "[L] [", "]"), "error", ""},
        {"Record256WithItsFieldsInside", lineOf(256, "[L] [x] ", "]"), "error", ""},
        {"RecordOf5000", lineOf(5000, "[L] [", "] [] [] []"), "error", ""},
        {"FieldsInsideTextBeyond", lineOf(5000, "[L] [y] ", "[ tail"), "2 L|y", ""},
        {"Header255", lineOf(255, "", "[Popup]", ' '), "Popup", "Popup"},
        {"Header256", lineOf(256, "", "[Popup]", ' '), "error", "error"},
        {"Comment255", lineOf(255, "#", "[Popup]"), "", ""},
        {"CommentOf5000WithRecordsBeyond",
         "#" + std::string(3000, 'c') + "[Popup]" + std::string(255, ']') + "[refuse] [x]" +
             std::string(1000, ']'),
         "", ""},
    };
    return lines;
}

// A name for each of the three places, and the text around the long line.
struct Place {
    const char *name;
    std::string before;  // lines before the long one
    int longLineNumber;  // the long line's own number
    std::string after;   // lines after it: a record, then a refused one
    ResourceSection section;
    std::string recordsBefore;
    std::string outputBefore;
};

std::string placeText(const Place &place, const LongLine &line)
{
    return place.before + line.line + "\n" + place.after;
}

std::vector<Place> places()
{
    return {
        {"BeforeTheSections", "", 1, "[r] [next]\n[Button]\n[refuse] [b]\n", noSection, "", ""},
        {"BetweenTheSections", "[Button]\n[b] [1]\n", 3, "[r] [next]\n[Menu]\n[refuse] [m]\n", buttonSection,
         "B 2 b|1\n", ""},
        {"InTheLastSection", "[Button]\n[b] [1]\n[Menu]\n[refuse] [m]\n", 5, "[r] [next]\n[refuse] [x]\n",
         menuSection, "B 2 b|1\nM 2 refuse|m\n", errorIn(4)},
    };
}

TEST_F(ResourceParserTest, LongLinesInEveryPlace)
{
    for (const Place &place : places()) {
        for (const LongLine &line : longLines()) {
            SCOPED_TRACE(std::string(place.name) + " " + line.name);
            const std::string &effect = place.section == noSection ? line.beforeSections : line.inSection;
            int n = place.longLineNumber;
            std::string output = place.outputBefore;
            std::string taken = place.recordsBefore;
            ResourceSection current = place.section;
            if (effect == "error") {
                output += errorIn(n);
            } else if (effect == "Popup") {
                current = popupSection;
            } else if (!effect.empty()) {
                taken += std::string(sectionLetter(current)) + " " + effect + "\n";
            }
            // The record right after the long line, in the section now current.
            if (current != noSection)
                taken += std::string(sectionLetter(current)) + " 2 r|next\n";
            if (place.section == noSection) {
                taken += "B 2 refuse|b\n";
                output += errorIn(n + 3);
            } else if (place.section == buttonSection) {
                taken += "M 2 refuse|m\n";
                output += errorIn(n + 3);
            } else {
                taken += std::string(sectionLetter(current)) + " 2 refuse|x\n";
                output += errorIn(n + 2);
            }
            Parsed parsed = parse(placeText(place, line));
            EXPECT_EQ(parsed.output, output);
            EXPECT_EQ(parsed.records, taken);
            EXPECT_EQ(parsed.log, output);
            EXPECT_EQ(parsed.result, 0);
        }
    }
}

// The long line as the last of the file, without a line end, after the sections.
TEST_F(ResourceParserTest, LongLastLineWithoutLineEnd)
{
    const std::string start = "[Button]\n[b] [1]\n[Menu]\n[refuse] [m]\n";
    for (const LongLine &line : longLines()) {
        SCOPED_TRACE(line.name);
        std::string output = errorIn(4);
        std::string taken = "B 2 b|1\nM 2 refuse|m\n";
        if (line.inSection == "error")
            output += errorIn(5);
        else if (line.inSection != "Popup" && !line.inSection.empty())
            taken += "M " + line.inSection + "\n";
        Parsed parsed = parse(start + line.line);
        EXPECT_EQ(parsed.output, output);
        EXPECT_EQ(parsed.records, taken);
    }
}

TEST_F(ResourceParserTest, AStreamThatCannotBeReadGivesItsErrorNumber)
{
    TempDir dir;
    dir.makeDir("telvorc");
    FILE *file = fopen(dir.file("telvorc").c_str(), "r");
    ASSERT_NE(file, nullptr);
    records.clear();
    EXPECT_EQ(parseResourceLines(file, writeDown), EISDIR);
    fclose(file);
    EXPECT_EQ(records, "");
}

struct SplitCase {
    const char *line;
    std::vector<std::string> fields;
    int count;
};

std::string manyFields(int count)
{
    std::string line;
    for (int i = 0; i < count; i++)
        line += "[" + std::to_string(i % 10) + "]";
    return line;
}

const std::string seventeen = manyFields(17);
const std::string forty = manyFields(40) + "[9";

TEST_F(ResourceParserTest, SplitFieldsCutsTheLineInPlace)
{
    const SplitCase cases[] = {
        {"", {}, 0},
        {"no brackets\n", {}, 0},
        {"[open only\n", {}, 0},
        {"[]\n", {""}, 1},
        {"a [b] c [ d ]\n", {"b", " d "}, 2},
        {"[a][b]", {"a", "b"}, 2},
        {"[x[Button]", {"Button"}, 1},
        {"]", {""}, 1},
        {"x] [y] z]", {"", "y", ""}, 3},
        {"[a]]", {"a", ""}, 2},
        {"[a] [b", {"a"}, 1},
        {seventeen.c_str(), {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5"}, 17},
        {forty.c_str(), {"0", "1"}, 40},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.line);
        char line[256];
        snprintf(line, sizeof line, "%s", c.line);
        // Poisoned slots: a field read from an unset start would show up.
        char poison[] = "POISON";
        char *store[resourceFieldSlots + 1];
        for (char *&slot : store)
            slot = poison;
        EXPECT_EQ(splitFields(line, store), c.count);
        for (size_t i = 0; i < c.fields.size(); i++)
            EXPECT_STREQ(store[i], c.fields[i].c_str()) << "field " << i;
        EXPECT_EQ(store[resourceFieldSlots], poison) << "written past the field store";
    }
}

} // namespace
