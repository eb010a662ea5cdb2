/*
 * Tests Command, which pairs a name with a function and orders commands by name, and the defaults
 * and selection test of CommandContext.
 */
#include <gtest/gtest.h>

#include "commands/Command.h"
#include "commands/CommandContext.h"

// Placeholder function that lets Commands be built without running anything.
static int noCommand(CommandContext *) { return 0; }

TEST(CommandTest, OrderIgnoresCaseAndIsStrict)
{
    struct Case {
        const char *a;
        const char *b;
        int aFirst;
        int bFirst;
    };
    // Names that differ only in case precede in neither direction, so the order is strict; "b"
    // precedes "C" because case is ignored.
    const Case cases[] = {
        {"SYNC", "sync", 0, 0},
        {"Sync", "SYNC", 0, 0},
        {"ASYNC", "sync", 1, 0},
        {"view", "VIEWASCII", 1, 0},
        {"b", "C", 1, 0},
    };
    for (const Case &c : cases) {
        Command a(c.a, noCommand);
        Command b(c.b, noCommand);
        EXPECT_EQ(a.precedes(&b), c.aFirst) << c.a << " / " << c.b;
        EXPECT_EQ(b.precedes(&a), c.bFirst) << c.b << " / " << c.a;
    }
}

TEST(CommandTest, KeepsOwnCopyOfName)
{
    char label[] = "Edit";
    Command command(label, noCommand);
    // The caller's buffer changes after construction, yet the name stays, so the Command holds its
    // own copy.
    label[0] = 'X';
    EXPECT_STREQ(command.name, "Edit");
    EXPECT_EQ(command.function, &noCommand);
}

TEST(CommandTest, StartsEmptyAndAnswersSelection)
{
    CommandContext empty;
    EXPECT_EQ(empty.entry, nullptr);
    EXPECT_EQ(empty.selectedPositions, nullptr);
    EXPECT_EQ(empty.selectedCount, 0);
    EXPECT_EQ(empty.commandLine, nullptr);
    EXPECT_EQ(empty.title, nullptr);
    // An empty context has no selected position, 0 included.
    for (int position = 0; position <= 6; position++)
        EXPECT_EQ(empty.isSelected(position), 0) << position;

    // Only the first selectedCount values count.
    int positions[] = {2, 5, 3};
    CommandContext context;
    context.selectedPositions = positions;
    context.selectedCount = 2;
    const int expected[] = {0, 0, 1, 0, 0, 1, 0};
    for (int position = 0; position <= 6; position++)
        EXPECT_EQ(context.isSelected(position), expected[position]) << position;
}
