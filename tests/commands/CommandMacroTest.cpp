#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/CommandMacro.h"
#include "commands/EntryMacro.h"
#include "commands/PathMacro.h"
#include "commands/PromptEntryMacro.h"
#include "commands/PromptMacro.h"
#include "commands/QuestionMacro.h"
#include "commands/RereadMacro.h"
#include "commands/SelectionMacro.h"

namespace {

// A line as the expander holds it: text plus the inserted mark per byte.
// Bytes between "[" and "]" stand for bytes a macro inserted.
struct Line {
    char text[64];
    char inserted[64];
    int length;

    explicit Line(const char *marked) : length(0)
    {
        char mark = 0;
        for (const char *c = marked; *c != '\0'; c++) {
            if (*c == '[' || *c == ']') {
                mark = *c == '[';
                continue;
            }
            text[length] = *c;
            inserted[length] = mark;
            length++;
        }
        text[length] = '\0';
    }
};

class TestMacro : public CommandMacro {
public:
    explicit TestMacro(const char *pattern) : CommandMacro(pattern, 0) {}
    char *expand(const CommandContext *) override { return nullptr; }
};

} // namespace

TEST(CommandMacroTest, FindsOnlyPatternsOfTheConfiguredLine)
{
    struct Case {
        const char *pattern;
        const char *line;  // [inserted bytes]
        int expected;
    };
    const Case cases[] = {
        {"({P}", "ls ({P}A)", 3},
        {"({P}", "ls ({PP})", -1},           // the brace must follow the name at once
        {"({P}", "ls ({P}A", -1},            // no closing parenthesis at all
        {"({P}", "({P}A) ({P}P)", 0},        // the first of two
        {"({P}", "[({P}A)] ({P}P)", 7},      // an inserted pattern is skipped
        {"({P}", "([({P}A)]", -1},           // ... and so is its inserted ")"
        {"({P}", "({P}A[)]", -1},            // the only ")" was inserted
        {"({P}", "({P}A[)])", 0},
        {"({P}", "({[P]}A)", -1},            // one inserted byte breaks a pattern
        {"({P}", "[(]{P}A)", -1},
        {"({Q}", "({Q}x ({P}y) z)", 0},
        {"({P}", "", -1},
    };
    for (const Case &c : cases) {
        TestMacro macro(c.pattern);
        Line line(c.line);
        EXPECT_EQ(macro.find(line.text, line.inserted, line.length), c.expected) << c.line;
    }
}

TEST(CommandMacroTest, ParseTakesParameterUpToFirstConfiguredParenthesis)
{
    struct Case {
        const char *line;  // [inserted bytes]
        int position;
        const char *param;
        const char *rest;
        const char *restMarks;
    };
    const Case cases[] = {
        {"rm ({Q}sure?) x", 3, "sure?", "rm  x", "00000"},
        {"({Q}) y", 0, "", " y", "00"},
        {"({Q}del [a)b] ok) z", 0, "del a)b ok", " z", "00"},  // an inserted ")" does not close
        {"({Q}del (x) y) z", 0, "del (x", " y) z", "00000"},   // the first configured ")" does
        {"a({Q}{}) [z]z", 1, "{}", "a zz", "0010"},
    };
    for (const Case &c : cases) {
        TestMacro macro("({Q}");
        Line line(c.line);
        macro.parse(line.text, line.inserted, &line.length, c.position);
        EXPECT_STREQ(macro.param, c.param) << c.line;
        EXPECT_STREQ(line.text, c.rest) << c.line;
        EXPECT_EQ(line.length, (int) strlen(c.rest)) << c.line;
        std::string marks;
        for (int i = 0; i < line.length; i++)
            marks += line.inserted[i] ? '1' : '0';
        EXPECT_EQ(marks, c.restMarks) << c.line;
    }
}

TEST(CommandMacroTest, ParseCutsLongParameterWithoutOverrun)
{
    std::string line = "({Q}" + std::string(600, 'x') + ") tail";
    char text[700];
    char inserted[700] = {};
    strcpy(text, line.c_str());
    int length = (int) line.size();
    TestMacro macro("({Q}");
    macro.parse(text, inserted, &length, 0);
    EXPECT_EQ(strlen(macro.param), 255u);
    EXPECT_STREQ(text, " tail");
    EXPECT_EQ(length, 5);
}

TEST(CommandMacroTest, InsertMarksValueAndRefusesWhatDoesNotFit)
{
    char text[16] = "ab cd";
    char inserted[16] = {};
    int length = 5;
    ASSERT_EQ(CommandMacro::insert(text, inserted, &length, 16, 2, "\"x\""), 1);
    EXPECT_STREQ(text, "ab\"x\" cd");
    EXPECT_EQ(length, 8);
    const char expectedMarks[] = {0, 0, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(memcmp(inserted, expectedMarks, 8), 0);

    // 8 + 7 characters and the NUL fill 16 bytes: one more does not fit.
    ASSERT_EQ(CommandMacro::insert(text, inserted, &length, 16, 8, "1234567"), 1);
    EXPECT_EQ(length, 15);
    EXPECT_EQ(CommandMacro::insert(text, inserted, &length, 16, 0, "z"), 0);
    EXPECT_STREQ(text, "ab\"x\" cd1234567");
    EXPECT_EQ(length, 15);
    EXPECT_EQ(CommandMacro::insert(text, inserted, &length, 16, 15, ""), 1);
}

TEST(CommandMacroTest, KindsCarryTheirPatternsAndPriorities)
{
    PathMacro path;
    SelectionMacro selection;
    EntryMacro entry;
    PromptEntryMacro promptEntry;
    PromptMacro prompt;
    QuestionMacro question;
    RereadMacro reread;
    const CommandMacro *kinds[] = {&path, &selection, &entry, &promptEntry, &prompt, &question, &reread};
    const char *patterns[] = {"({P}", "({A}", "({a}", "({QSa}", "({QS}", "({Q}", "({R}"};
    for (int i = 0; i < 7; i++) {
        EXPECT_STREQ(kinds[i]->pattern, patterns[i]);
        EXPECT_EQ(kinds[i]->priority, i == 6 ? -1 : 0) << patterns[i];
    }
    EXPECT_EQ(path.precedes(&reread), 1);
    EXPECT_EQ(reread.precedes(&path), 0);
    EXPECT_EQ(path.precedes(&question), 0);
}
