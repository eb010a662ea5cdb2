#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "util/MaskedLine.h"

namespace {

// A line with its mask. Bytes between "[" and "]" stand for bytes a macro
// inserted.
struct Line {
    char text[64];
    char mask[64];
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
            mask[length] = mark;
            length++;
        }
        text[length] = '\0';
    }

    std::string marks() const
    {
        std::string out;
        for (int i = 0; i < length; i++)
            out += mask[i] ? '1' : '0';
        return out;
    }
};

} // namespace

TEST(MaskedLineTest, FindsOnlyWrittenPatterns)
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
        Line line(c.line);
        EXPECT_EQ(maskedFind(line.text, line.mask, line.length, c.pattern), c.expected) << c.line;
    }
}

TEST(MaskedLineTest, CutTakesTheParameterUpToTheFirstWrittenParenthesis)
{
    struct Case {
        const char *line;  // [inserted bytes]
        int position;
        int result;
        const char *param;
        const char *rest;
        const char *restMarks;
    };
    const Case cases[] = {
        {"rm ({Q}sure?) x", 3, 1, "sure?", "rm  x", "00000"},
        {"({Q}) y", 0, 1, "", " y", "00"},
        {"({Q}del [a)b] ok) z", 0, 1, "del a)b ok", " z", "00"},  // an inserted ")" does not close
        {"({Q}del (x) y) z", 0, 1, "del (x", " y) z", "00000"},   // the first written ")" does
        {"a({Q}{}) [z]z", 1, 1, "{}", "a zz", "0010"},
        {"({Q}open[)]", 0, 0, "", "({Q}open)", "000000001"},     // no written ")": unchanged
    };
    for (const Case &c : cases) {
        Line line(c.line);
        char param[32] = "old";
        EXPECT_EQ(maskedCut(line.text, line.mask, &line.length, c.position, 4, param, sizeof param), c.result)
            << c.line;
        EXPECT_STREQ(param, c.param) << c.line;
        EXPECT_STREQ(line.text, c.rest) << c.line;
        EXPECT_EQ(line.length, (int) strlen(c.rest)) << c.line;
        EXPECT_EQ(line.marks(), c.restMarks) << c.line;
    }
}

// A parameter longer than its bound ends in "..." within the bound, and a
// UTF-8 character is kept whole or not at all. Param holds 12 bytes here.
TEST(MaskedLineTest, CutMarksAParameterCutAtItsBound)
{
    struct Case {
        const char *name;
        std::string parameter;
        std::string param;
    };
    const Case cases[] = {
        {"fits exactly", "abcdefghijk", "abcdefghijk"},
        {"one over", "abcdefghijkl", "abcdefgh..."},
        {"far over", std::string(300, 'x'), "xxxxxxxx..."},
        {"two-byte character at the cut", "abcdefg\xc3\xa9xyz", "abcdefg..."},
        {"two-byte character before the cut", "abcdef\xc3\xa9xyzw", "abcdef\xc3\xa9..."},
        {"three-byte character across the cut", "abcdef\xe2\x82\xacxyz", "abcdef..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = "x({Q}" + c.parameter + ") tail";
        char text[400];
        char mask[400] = {};
        strcpy(text, line.c_str());
        int length = (int) line.size();
        char param[13];
        memset(param, '#', sizeof param);
        ASSERT_EQ(maskedCut(text, mask, &length, 1, 4, param, 12), 1);
        EXPECT_EQ(std::string(param), c.param);
        EXPECT_EQ(param[12], '#') << "written past the bound";
        EXPECT_STREQ(text, "x tail");
        EXPECT_EQ(length, 6);
    }
}

// Insert keeps the line within its capacity: what would pass the last
// character is dropped, the rest of the line first, then the value's end.
TEST(MaskedLineTest, InsertMarksTheValueAndDropsWhatDoesNotFit)
{
    struct Case {
        const char *line;
        int position;
        const char *value;
        int result;
        const char *text;
        const char *marks;
    };
    // Capacity 10: nine characters and the NUL.
    const Case cases[] = {
        {"ab cd", 2, "\"x\"", 1, "ab\"x\" cd", "00111000"},
        {"ab cd", 5, "1234", 1, "ab cd1234", "000001111"},
        {"ab cd", 2, "12345", 0, "ab12345 c", "001111100"},
        {"ab cd", 2, "1234567890", 0, "ab1234567", "001111111"},
        {"ab cd", 0, "", 1, "ab cd", "00000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.line) + " + " + c.value);
        Line line(c.line);
        EXPECT_EQ(maskedInsert(line.text, line.mask, &line.length, 10, c.position, c.value), c.result);
        EXPECT_STREQ(line.text, c.text);
        EXPECT_EQ(line.length, (int) strlen(c.text));
        EXPECT_EQ(line.marks(), c.marks);
    }
}
