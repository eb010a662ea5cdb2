#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "util/LineBreak.h"

namespace {

// One unit per character: a UTF-8 character counts once.
int characters(const char *line, size_t length, void *)
{
    int count = 0;
    for (size_t i = 0; i < length; i++)
        count += ((unsigned char) line[i] & 0xc0) != 0x80;
    return count;
}

std::string broken(const std::string &text, int room)
{
    std::vector<char> out(2 * text.size() + 1);
    EXPECT_EQ(breakIntoLines(text.c_str(), out.data(), out.size(), room, characters, nullptr), 1);
    return out.data();
}

} // namespace

TEST(LineBreakTest, BreaksAtBlanksSoThatEveryLineFits)
{
    struct Case {
        const char *text;
        int room;
        const char *expected;
    };
    const Case cases[] = {
        {"short", 10, "short"},
        {"exactly ten", 11, "exactly ten"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"one two three four", 7, "one two\nthree\nfour"},
        {"one  two", 4, "one\ntwo"},                          // a run of blanks gives way to one break
        {"Delete: \"a\" \"b\" ", 7, "Delete:\n\"a\" \"b\""}, // blanks where a line ends go
        {"Delete: \"a\" \"b\" ", 8, "Delete:\n\"a\" \"b\" "}, // a blank that fits stays
        {"first\nsecond line here", 11, "first\nsecond line\nhere"}, // breaks in the text stay
        {"abcdefghij", 4, "abcd\nefgh\nij"},                 // a word wider than the room
        {"ab abcdefghij", 4, "ab\nabcd\nefgh\nij"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9\n\xc3\xa9"}, // characters stay whole
        {"wide", 0, "w\ni\nd\ne"},                           // at least one character a line
        {"", 5, ""},
        {"a\n\nb", 5, "a\n\nb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(broken(c.text, c.room), c.expected);
    }
}

// A long question: every line fits, and joined again the lines give the text.
TEST(LineBreakTest, ALongQuestionLosesNothing)
{
    std::string question = "Delete for good: ";
    for (int i = 0; i < 30; i++)
        question += "\"name-of-entry-number-" + std::to_string(10 + i) + "\" ";
    std::string lines = broken(question, 40);
    size_t start = 0;
    for (size_t end = lines.find('\n'); start < lines.size(); end = lines.find('\n', start)) {
        if (end == std::string::npos)
            end = lines.size();
        EXPECT_LE(end - start, 40u) << lines.substr(start, end - start);
        start = end + 1;
    }
    std::string joined = lines;
    for (char &c : joined)
        if (c == '\n')
            c = ' ';
    EXPECT_EQ(joined, question);
}

// Never past out: a buffer too small ends with a NUL and says so.
TEST(LineBreakTest, ASmallBufferHoldsTheBeginning)
{
    char out[8];
    memset(out, '#', sizeof out);
    EXPECT_EQ(breakIntoLines("one two three", out, 6, 3, characters, nullptr), 0);
    EXPECT_STREQ(out, "one\n");
    EXPECT_EQ(out[6], '#');
    EXPECT_EQ(breakIntoLines("one", out, 4, 3, characters, nullptr), 1);
    EXPECT_STREQ(out, "one");
    EXPECT_EQ(breakIntoLines("one", out, 0, 3, characters, nullptr), 0);
}
