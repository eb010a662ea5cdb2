/*
 * Checks the help text helpLines without a display: there are 149 rows before the NULL, each is
 * exactly one line ending in its newline, blank rows stand at the listed places, chosen rows match
 * byte for byte, and each section heading is followed by a rule of its own length. Row numbers in
 * the tests count from 1, so row n is helpLines[n - 1].
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "shell/HelpWindow.h"

namespace {

int rowCount()
{
    int count = 0;
    // Counting stops at the NULL that ends the table.
    while (helpLines[count] != nullptr)
        count++;
    return count;
}

TEST(HelpWindowTest, HasOneHundredFortyNineRowsEachOneLine)
{
    ASSERT_EQ(rowCount(), 149);
    for (int row = 0; row < 149; row++) {
        const char *line = helpLines[row];
        size_t length = strlen(line);
        ASSERT_GT(length, 0u) << "row " << row + 1;
        // Together with the next check, this makes the last byte the only newline, so each row
        // shows as exactly one line in the text widget.
        EXPECT_EQ(line[length - 1], '\n') << "row " << row + 1;
        EXPECT_EQ(strchr(line, '\n'), line + length - 1) << "row " << row + 1;
    }
}

TEST(HelpWindowTest, BlankRowsStandWhereTheManualHasThem)
{
    const std::set<int> blankRows = {1,   4,   5,   11,  12,  13,  14,  17,  18,  20,  34,  35,  36,
                                     37,  40,  41,  43,  45,  53,  54,  56,  59,  60,  61,  62,  65,
                                     66,  68,  70,  72,  75,  76,  79,  80,  81,  83,  85,  87,  88,
                                     90,  92,  93,  94,  95,  98,  99,  101, 103, 105, 111, 112, 118,
                                     119, 120, 121, 124, 125, 127, 129, 132, 133, 135, 143, 146, 147, 149};
    for (int row = 1; row <= 149; row++)
        EXPECT_EQ(std::string(helpLines[row - 1]) == "\n", blankRows.count(row) == 1) << "row " << row;
}

struct Row {
    int number;
    const char *text;
};

// Rows with tabs, runs of blanks, trailing blanks and the manual's own spelling.
const Row exactRows[] = {
    {2, " Configuration\n"},
    {3, " =============\n"},
    {10, " If you want customize Telvo only for youself, copy this file to ~/.telvorc.\n"},
    {15, " 1.) Internal Commands\n"},
    {19, " Name\t\tParameter\t\t\tFunction\n"},
    {23, " READDIR        <New Directory>\t\t\tLoad new Directory into the active ListBox\n"},
    {28, " RESTART\t\t\t\t\tRestart Telvo, i.E. to activate new resources\n"},
    {47, " ({a})\t\t\t\t\t\tInsert the first selected, or the doubble-clicked entry\n"},
    {58, " ({Q}Delete ?)\tAsks you, 'Delete ?'\n"},
    {67, " Now you can define Buttons/Menus and FileTypes using the above Commands and Macros: \n"},
    {71, " [ButtonName] [Function to be called] [priority for sorting] [The actual commandline]"
         "                   [a notify command]\n"},
    {73, " [Tar]\t      [SYNC]\t\t      [0]\t\t     [tar cvfz ({QSEnter Filename}) ({A})]\t[auplay ping.au &]\n"},
    {78, "  It is invoked when the defined function is executed.\n"},
    {84, " [Menu#][MenuName]  \n"},
    {104, " [Type]\t\t[TypeName]\t[Function to be called] [priority] \t[The actual commandline]\t\t"
          "[a notify command] \n"},
    {107, " [EXEC]  \t[Executeable]\t[ASYNC]\t\t\t[-1]    \t[({a}) ({QSEnter extra parameters})] \t[]\n"},
    {117, " DEFAULT\tDefault action, if no other Filetype is defined for this entry, should be the last "
          "one in the list, ==> lowest priority \n"},
    {123, " ----------------------------------------\n"},
    {130, " [LeftDirectory]\t[/home/wz]\t[({NameL}-36) ({Mode}4) ({Uid}8).({Gid}-8) ({Size}10) ({Date}9)]\n"},
    {140, " Gid\t\tGroupID, if available in ASCII-Format \n"},
    {142, " Data\t\tLastModificationTime\n"},
    {148, " If don't know what i mean, take a look at the /usr/local/lib/Telvo/telvorc file ;-)\n"},
};

TEST(HelpWindowTest, RowsAreByteForByte)
{
    // The expected texts keep every tab, run of blanks and trailing blank, so any change to
    // spacing or spelling in these rows fails.
    for (const Row &row : exactRows)
        EXPECT_STREQ(helpLines[row.number - 1], row.text) << "row " << row.number;
}

TEST(HelpWindowTest, SectionHeadingsAreUnderlinedToTheirLength)
{
    // row is 1-based, so helpLines[row] is the row below the heading. For row 2, "
    // Configuration\n" and " =============\n" are both 15 bytes, and the rule holds only blanks,
    // '=' and the newline; the other headings use '-'.
    for (int row : {2, 15, 38, 63, 96, 122}) {
        std::string heading = helpLines[row - 1];
        std::string rule = helpLines[row];
        EXPECT_EQ(heading.size(), rule.size()) << "row " << row;
        EXPECT_EQ(rule.find_first_not_of(row == 2 ? " =\n" : " -\n"), std::string::npos) << "row " << row;
    }
}

} // namespace
