/*
 * Tests the CommandMacro base through a minimal subclass and the concrete macro kinds. parse cuts
 * a macro with its parameter out of a line and shortens the length; insert splices a value into a
 * fixed buffer and marks its bytes in a parallel array; precedes orders kinds by their priority.
 */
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

// expand returns nothing; only the base's parse is used on this subclass.
class TestMacro : public CommandMacro {
public:
    explicit TestMacro(const char *pattern) : CommandMacro(pattern, 0) {}
    char *expand(const CommandContext *) override { return nullptr; }
};

} // namespace

TEST(CommandMacroTest, ParseCutsLongParameterWithoutOverrun)
{
    std::string line = "({Q}" + std::string(600, 'x') + ") tail";
    // The line is 610 characters; 700 bytes hold it with its NUL, and the marks start all zero.
    char text[700];
    char inserted[700] = {};
    strcpy(text, line.c_str());
    int length = (int) line.size();
    TestMacro macro("({Q}");
    // parse removes "({Q}", the parameter and ")", leaving " tail" and a length of 5; the kept
    // parameter is 252 characters and "...", 255 in all.
    macro.parse(text, inserted, &length, 0);
    // A cut question or label says so: "..." within the 255 characters.
    EXPECT_EQ(std::string(macro.param), std::string(252, 'x') + "...");
    EXPECT_STREQ(text, " tail");
    EXPECT_EQ(length, 5);
}

TEST(CommandMacroTest, InsertMarksValueAndRefusesWhatDoesNotFit)
{
    char text[16] = "ab cd";
    char inserted[16] = {};
    int length = 5;
    // Inserting at 2 moves " cd" to the right; the three new bytes are marked 1 and the moved ones
    // keep their 0.
    ASSERT_EQ(CommandMacro::insert(text, inserted, &length, 16, 2, "\"x\""), 1);
    EXPECT_STREQ(text, "ab\"x\" cd");
    EXPECT_EQ(length, 8);
    const char expectedMarks[] = {0, 0, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(memcmp(inserted, expectedMarks, 8), 0);

    // 8 + 7 characters and the NUL fill 16 bytes: one more does not fit.
    ASSERT_EQ(CommandMacro::insert(text, inserted, &length, 16, 8, "1234567"), 1);
    EXPECT_EQ(length, 15);
    // 15 characters, one more and the NUL need 17 bytes, so this is refused and text and length
    // stay as they were.
    EXPECT_EQ(CommandMacro::insert(text, inserted, &length, 16, 0, "z"), 0);
    EXPECT_STREQ(text, "ab\"x\" cd1234567");
    EXPECT_EQ(length, 15);
    // An empty value fits even in a full buffer.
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
        // Only the reread kind has priority -1; every other kind has 0.
        EXPECT_EQ(kinds[i]->priority, i == 6 ? -1 : 0) << patterns[i];
    }
    // A higher priority precedes a lower one, never the reverse, and equal priorities precede in
    // neither direction.
    EXPECT_EQ(path.precedes(&reread), 1);
    EXPECT_EQ(reread.precedes(&path), 0);
    EXPECT_EQ(path.precedes(&question), 0);
}
