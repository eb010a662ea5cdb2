/*
 * Tests CommandTable, which maps the built-in keywords to their command functions. find returns
 * the function only for an exact, case-sensitive match and null for anything else, and first with
 * next walk the commands in alphabetical order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/FileViewers.h"
#include "commands/ProcessRunner.h"
#include "commands/ProgramCommands.h"
#include "commands/SelectionCommands.h"

TEST(CommandTableTest, FindsExactKeywordsOnly)
{
    struct Case {
        const char *name;
        CommandFunction expected;
    };
    // Lower case, mixed case, a blank before or after, a prefix such as "SYN" or "SELECT", an
    // extension such as "VIEWA" and the empty string all find nothing.
    const Case cases[] = {
        {"ABOUT", cmdAbout},
        {"EXIT", cmdExit},
        {"RESTART", cmdRestart},
        {"ASYNC", cmdAsync},
        {"SYNC", cmdSync},
        {"VIEW", cmdView},
        {"VIEWHEX", cmdViewHex},
        {"VIEWASCII", cmdViewAscii},
        {"READDIR", cmdReadDir},
        {"SELECTALL", cmdSelectAll},
        {"SELECTTOGGLE", cmdSelectToggle},
        {"SELECTWILDCARD", cmdSelectWildcard},
        {"DESELECTALL", cmdDeselectAll},
        {"LAUNCHBAR", cmdLaunchBar},
        {"sync", nullptr},
        {"Sync", nullptr},
        {"SYNC ", nullptr},
        {" SYNC", nullptr},
        {"SYN", nullptr},
        {"VIEWA", nullptr},
        {"", nullptr},
        {"SELECT", nullptr},
    };
    CommandTable table;
    for (const Case &c : cases)
        EXPECT_EQ(table.find(c.name), c.expected) << "'" << c.name << "'";
}

TEST(CommandTableTest, WalksInAlphabeticalOrder)
{
    CommandTable table;
    std::vector<std::string> names;
    // next takes no argument, so the table keeps its place between first and each next; null ends
    // the walk.
    for (Command *command = table.first(); command != nullptr; command = table.next())
        names.push_back(command->name);
    // A name sorts before the longer names it begins, as VIEW before VIEWASCII and VIEWHEX.
    const std::vector<std::string> expected = {
        "ABOUT",     "ASYNC",        "DESELECTALL",    "EXIT", "LAUNCHBAR", "READDIR",   "RESTART",
        "SELECTALL", "SELECTTOGGLE", "SELECTWILDCARD", "SYNC", "VIEW",      "VIEWASCII", "VIEWHEX",
    };
    EXPECT_EQ(names, expected);
}
