/*
 * Checks that formatHexLine writes one hex-dump line for up to sixteen bytes: an eight-digit hex
 * offset, two spaces, the bytes as hex in groups of four, padding, then the bytes as characters
 * (unprintable ones as '.'), a newline and a NUL. The parameterised cases compare whole lines, and
 * two plain tests check chaining and large offsets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/HexLine.h"

namespace {

struct HexCase {
    const char *name;
    int offset;
    std::string bytes;
    std::string line;
};

class HexLineTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexLineTest, LaysOutTheLineColumnForColumn)
{
    const HexCase &c = GetParam();
    char out[80];
    // Filling with 'X' makes any write past the NUL show up in the check below.
    memset(out, 'X', sizeof out);
    char *end = formatHexLine(c.offset, c.bytes.data(), out, (int) c.bytes.size());
    EXPECT_EQ(std::string(out), c.line);
    EXPECT_EQ(end, out + c.line.size());
    EXPECT_EQ(*end, '\0');
    EXPECT_EQ(out[c.line.size() + 1], 'X') << "wrote past the NUL";
    // Line length is 49 plus the byte count; three bytes give 16 + 32 spaces + 3 + newline = 52.
    EXPECT_EQ(c.line.size(), 49 + c.bytes.size());
    EXPECT_EQ(c.line.find_first_not_of(' ', 46), 48u) << "character column must start at 48";
}

const HexCase hexCases[] = {
    {"ThreeBytesAtOffset32", 32, "abc",
     "00000020  616263" + std::string(32, ' ') + "abc\n"},
    {"FullLine", 0, "0123456789abcdef",
     "00000000  30313233 34353637 38396162 63646566   0123456789abcdef\n"},
    {"SecondLineOfSeventeen", 16, "q",
     "00000010  71" + std::string(36, ' ') + "q\n"},
    {"HighBytesUnsigned", 0x7fffffff, std::string("\x80\xff\x7f\x1f \x7e", 6),
     "7fffffff  80ff7f1f 207e" + std::string(25, ' ') + ".... ~\n"},
    {"NulAndControlBytes", 255, std::string("\0\t\n\r", 4),
     "000000ff  00090a0d" + std::string(30, ' ') + "....\n"},
    {"FifteenBytes", 4096, "ABCDEFGHIJKLMNO",
     "00001000  41424344 45464748 494a4b4c 4d4e4f     ABCDEFGHIJKLMNO\n"},
};

INSTANTIATE_TEST_SUITE_P(Lines, HexLineTest, ::testing::ValuesIn(hexCases),
                         [](const ::testing::TestParamInfo<HexCase> &info) { return info.param.name; });

TEST(HexLineTest, SeventeenBytesGiveLinesOf65And50)
{
    const char data[] = "ABCDEFGHIJKLMNOPQ";
    // Room for a full 65-character line plus a 50-character one-byte line.
    char out[2 * 65 + 1];
    char *second = formatHexLine(0, data, out, 16);
    char *end = formatHexLine(16, data + 16, second, 1);
    EXPECT_EQ(second - out, 65);
    EXPECT_EQ(end - second, 50);
    EXPECT_EQ(std::string(second), "00000010  51" + std::string(36, ' ') + "Q\n");
}

TEST(HexLineTest, OffsetsAbove31BitsPrintUnsigned)
{
    char out[80];
    // As an int this offset is negative, yet it must print as unsigned hex.
    formatHexLine((int) 0xfffffff0u, "z", out, 1);
    EXPECT_EQ(std::string(out, 10), "fffffff0  ");
}

} // namespace
