/*
 * Tests splitCommandLine, which breaks a writable line into words in place, and quoted with
 * quotedLength, which wrap a name in double quotes for the shell and the splitter. A parameterized
 * suite runs each SplitCase through a helper that puts guard entries around the output array, so
 * any store past the given size shows up as a changed guard. The cases fix the rules: only blanks
 * separate words, double quotes group and join parts, and a backslash escapes only a quote, a
 * backslash, "$" or "`" inside quotes. A final test sends every quoted name back through the
 * splitter to show that it removes exactly what quoting added.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/CommandLineQuoting.h"

namespace {

// One splitter case; name becomes the suffix of the generated test's name, and words are the words
// the line must give, in order.
struct SplitCase {
    const char *name;
    const char *line;
    std::vector<std::string> words;
};

// Splits a copy of line with an array of size entries, placed inside a larger
// one whose guard entries must stay untouched; returns the stored words.
std::vector<std::string> split(const std::string &line, int size, int *count)
{
    // The splitter writes into its input and returns pointers into it, so it gets its own copy
    // with a NUL at the end.
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    char guard;
    // Holds size + 4 entries, all set to the guard's address, and the splitter sees entries 2 to
    // size + 1; with size 16 that is 20 entries and argv[2] to argv[17], with two guards on each
    // side.
    std::vector<char *> argv((size_t) size + 4, &guard);
    *count = splitCommandLine(text.data(), argv.data() + 2, size);
    EXPECT_EQ(argv[0], &guard);
    EXPECT_EQ(argv[1], &guard);
    EXPECT_EQ(argv[(size_t) size + 2], &guard) << "stored past the array";
    EXPECT_EQ(argv[(size_t) size + 3], &guard);
    std::vector<std::string> words;
    int i = 2;
    // The stored words end at the first NULL; stopping at size + 2 keeps the loop inside the
    // splitter's part of the array.
    for (; i < size + 2 && argv[(size_t) i] != nullptr; i++) {
        EXPECT_NE(argv[(size_t) i], &guard);
        // Every word points into the text it was split from.
        EXPECT_GE(argv[(size_t) i], text.data());
        EXPECT_LT(argv[(size_t) i], text.data() + text.size());
        words.push_back(argv[(size_t) i]);
    }
    // Reaching size + 2 means every entry held a word and none was the NULL that ends the list.
    EXPECT_LT(i, size + 2) << "no terminating NULL";
    return words;
}

class CommandLineQuotingTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineQuotingTest, SplitsIntoWords)
{
    const SplitCase &c = GetParam();
    int count = -1;
    // 1024 entries hold every case's words, so no case is cut.
    std::vector<std::string> words = split(c.line, 1024, &count);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(count, (int) c.words.size());
}

// "Empty" gives no word, but an unclosed quote alone gives one empty word; a tab is part of a
// word, and single quotes are plain text.
const SplitCase splitCases[] = {
    {"Empty", "", {}},
    {"OnlyBlanks", "    ", {}},
    {"OneWord", "ls", {"ls"}},
    {"OuterBlanksDropped", "   ls  -l   ", {"ls", "-l"}},
    {"BlankRunsCollapse", "a  b   c", {"a", "b", "c"}},
    {"TabIsNoSeparator", "a\tb c", {"a\tb", "c"}},
    {"QuotedBlanks", "cat \"my file\"", {"cat", "my file"}},
    {"QuotedBlankRunsKept", "cat \"a  b\" \" lead\" \"trail  \"", {"cat", "a  b", " lead", "trail  "}},
    {"QuotesJoinParts", "x\"a b\"y\"c\"", {"xa byc"}},
    {"EmptyQuotedWord", "echo \"\" end", {"echo", "", "end"}},
    {"EmptyQuotedWordLast", "echo \"\"", {"echo", ""}},
    {"EscapesInsideQuotes", "\"\\\"\\\\\\$\\`\"", {"\"\\$`"}},
    {"EscapedQuoteDoesNotClose", "\"a\\\" b\" c", {"a\" b", "c"}},
    {"OtherBackslashStays", "\"a\\nb\\ c\"", {"a\\nb\\ c"}},
    {"BackslashOutsideQuotesStays", "a\\\"b c\"", {"a\\b c"}},
    {"BackslashAtEndOfOpenGroup", "\"ab\\", {"ab\\"}},
    {"UnclosedQuoteKeepsRest", "rm \"a  b", {"rm", "a  b"}},
    {"UnclosedQuoteAlone", "\"", {""}},
    {"SingleQuotesAreText", "'a b'", {"'a", "b'"}},
    {"MacroQuotedName", "cp -Rf \"we\\$ird \\\"name\\\"\" \"/tmp/x y\"", {"cp", "-Rf", "we$ird \"name\"", "/tmp/x y"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineQuotingTest, ::testing::ValuesIn(splitCases),
                         [](const ::testing::TestParamInfo<SplitCase> &info) { return info.param.name; });

// Builds "w0 w1 ... " with a blank after the last word, which the splitter drops.
std::string wordsLine(int count)
{
    std::string line;
    for (int i = 0; i < count; i++)
        line += "w" + std::to_string(i) + " ";
    return line;
}

// The count is every word in the line, even past the array, while at most size - 1 are stored
// because the last entry is the NULL; with 16 entries and 40 words the count is 40 and 15 words
// are stored, and with 1 entry nothing but the NULL is.
TEST(CommandLineQuotingTest, FillsTheArrayExactlyAndNeverPastIt)
{
    struct Capacity {
        int size;
        int words;
    };
    for (Capacity c : {Capacity{1024, 1023}, Capacity{1024, 1024}, Capacity{1024, 3000}, Capacity{16, 15},
                       Capacity{16, 16}, Capacity{16, 40}, Capacity{1, 3}}) {
        SCOPED_TRACE(std::to_string(c.size) + " entries, " + std::to_string(c.words) + " words");
        int count = -1;
        std::vector<std::string> words = split(wordsLine(c.words), c.size, &count);
        EXPECT_EQ(count, c.words);
        int stored = c.words < c.size - 1 ? c.words : c.size - 1;
        ASSERT_EQ((int) words.size(), stored);
        for (int i = 0; i < stored; i++)
            EXPECT_EQ(words[(size_t) i], "w" + std::to_string(i));
    }
}

struct QuoteCase {
    const char *name;
    const char *quoted;
};

// Only a leading "-" gets "./" ("a-b" does not); tabs, newlines and single quotes stay as they are
// inside the double quotes.
const QuoteCase quoteCases[] = {
    {"plain", "\"plain\""},
    {"", "\"\""},
    {"two words", "\"two words\""},
    {"a  b\tc ", "\"a  b\tc \""},
    {"it's", "\"it's\""},
    {"say \"hi\"", "\"say \\\"hi\\\"\""},
    {"back\\slash", "\"back\\\\slash\""},
    {"$HOME", "\"\\$HOME\""},
    {"`id`", "\"\\`id\\`\""},
    {"line\nbreak", "\"line\nbreak\""},
    {"-rf", "\"./-rf\""},
    {"--", "\"./--\""},
    {"a-b", "\"a-b\""},
    {"-$x", "\"./-\\$x\""},
    {"({P}A)", "\"({P}A)\""},
    {"x); touch P; #", "\"x); touch P; #\""},
};

TEST(CommandLineQuotingTest, QuotesNamesForShellAndSplitter)
{
    for (const QuoteCase &c : quoteCases) {
        // quoted returns a buffer from new[], so it is freed with delete[]; quotedLength must
        // equal its length, e.g. "$HOME" gives "\$HOME" in quotes, 8 characters.
        char *value = quoted(c.name);
        EXPECT_STREQ(value, c.quoted) << c.name;
        EXPECT_EQ(quotedLength(c.name), (int) strlen(c.quoted)) << c.name;
        delete[] value;
    }
}

// The splitter takes away exactly what quoting added: a quoted name between
// other words comes back as one word, the name itself (behind "./" when it
// begins with "-").
TEST(CommandLineQuotingTest, SplitterGivesBackEveryQuotedName)
{
    for (const QuoteCase &c : quoteCases) {
        std::string name = c.name[0] == '-' ? std::string("./") + c.name : std::string(c.name);
        char *value = quoted(c.name);
        std::string line = "cmd " + std::string(value) + " tail";
        delete[] value;
        int count = -1;
        // 16 entries hold the three words and the NULL.
        std::vector<std::string> words = split(line, 16, &count);
        EXPECT_EQ(words, (std::vector<std::string>{"cmd", name, "tail"})) << c.name;
        EXPECT_EQ(count, 3) << c.name;
    }
}

} // namespace
