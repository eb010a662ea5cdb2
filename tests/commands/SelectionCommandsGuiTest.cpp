/*
 * Runs the selection commands against a live panel. The fixture fills a temporary directory, makes
 * the active list box show it, and then reads and sets the Motif list's selected positions
 * directly. Positions are 1-based in panelNames order: 1 is "..", 2 is the directory Archive, and
 * 3 to 7 are the files. Each test sets a selection, runs a command through invokeCommand and
 * compares selected() with the expected positions. Log checks look only at text written after the
 * recorded length.
 */
#include <gtest/gtest.h>

#include <Xm/List.h>
#include <Xm/SelectioB.h>
#include <string>
#include <vector>

#include "commands/CommandExpander.h"
#include "commands/SelectionCommands.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/TempDir.h"

namespace {

// Panel order: "..", the directories, then the files, names without regard to case.
const std::vector<std::string> panelNames = {"..", "Archive", "Apple", "banana", "cherry.txt", "data", "MANGO"};

class SelectionCommandsGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main window must exist before activeListBox is used, and every entry is created
        // before cd so the panel reads them all when it changes to the directory.
        startMainWindowForTests();
        dir.makeDir("Archive");
        for (const char *name : {"banana", "Apple", "cherry.txt", "data", "MANGO"})
            dir.writeFile(name);
        activeListBox->cd(dir.path().c_str());
        list = activeListBox->listWidget;
    }

    std::vector<std::string> entryNames()
    {
        std::vector<std::string> names;
        for (DirEntry *entry = activeListBox->first(); entry != nullptr; entry = activeListBox->next())
            names.push_back(entry->name);
        return names;
    }

    void select(const std::vector<int> &positions)
    {
        // As the commands set it: one position at a time would keep only the
        // last under the list's selection policy.
        XmListDeselectAllItems(list);
        // The resource takes a non-const int pointer, so the const argument is copied. An empty
        // vector skips the call and leaves the list wholly deselected.
        std::vector<int> copy = positions;
        if (!copy.empty())
            XtVaSetValues(list, XmNselectedPositions, copy.data(), XmNselectedPositionCount, (int) copy.size(),
                          nullptr);
    }

    std::vector<int> selected()
    {
        int *positions = nullptr;
        int count = 0;
        XtVaGetValues(list, XmNselectedPositions, &positions, XmNselectedPositionCount, &count, nullptr);
        // With nothing selected the resource can come back null; that gives an empty vector
        // instead of building from a null pointer.
        return positions == nullptr ? std::vector<int>() : std::vector<int>(positions, positions + count);
    }

    TempDir dir;
    Widget list = nullptr;
};

TEST_F(SelectionCommandsGuiTest, TheFixtureStandsInPanelOrder)
{
    EXPECT_EQ(entryNames(), panelNames);
}

TEST_F(SelectionCommandsGuiTest, SelectAllAndDeselectAll)
{
    select({3});
    EXPECT_EQ(invokeCommand(cmdSelectAll, ""), 0);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(invokeCommand(cmdDeselectAll, ""), 0);
    EXPECT_EQ(selected(), std::vector<int>());

    // An empty panel (its directory could not be read): nothing to select, no complaint.
    activeListBox->clear();
    // Refilling after clear leaves a list of zero items, the state of a directory that could not
    // be read.
    activeListBox->fillList();
    size_t logBefore = logContents().size();
    EXPECT_EQ(invokeCommand(cmdSelectAll, ""), 0);
    EXPECT_EQ(selected(), std::vector<int>());
    int items = -1;
    XtVaGetValues(list, XmNitemCount, &items, nullptr);
    EXPECT_EQ(items, 0);
    EXPECT_EQ(logContents().substr(logBefore), "");
}

TEST_F(SelectionCommandsGuiTest, SelectToggleSelectsWhatWasNotSelected)
{
    struct Case {
        std::vector<int> before;
        std::vector<int> after;
    };
    // Toggling gives the complement within 1 to 7. For example, {2, 5} becomes {1, 3, 4, 6, 7}, an
    // empty selection becomes all seven, and all seven become empty.
    for (const Case &c : {Case{{2, 5}, {1, 3, 4, 6, 7}}, Case{{}, {1, 2, 3, 4, 5, 6, 7}},
                          Case{{1, 2, 3, 4, 5, 6, 7}, {}}, Case{{1}, {2, 3, 4, 5, 6, 7}}}) {
        select(c.before);
        EXPECT_EQ(invokeCommand(cmdSelectToggle, ""), 0);
        EXPECT_EQ(selected(), c.after);
    }
}

TEST_F(SelectionCommandsGuiTest, SelectWildcardSelectsNamesHoldingTheWord)
{
    struct Case {
        const char *line;
        std::vector<int> after;
    };
    // A name matches when it holds the word case-sensitively. "a" hits banana (4) and data (6) but
    // not Archive or Apple, and "A" hits Archive, Apple and MANGO. A quoted empty word hits all
    // seven, and from "an more words" only "an" counts.
    for (const Case &c : {Case{"a", {4, 6}}, Case{"A", {2, 3, 7}}, Case{".", {1, 5}}, Case{"zz", {}},
                          Case{"\"\"", {1, 2, 3, 4, 5, 6, 7}}, Case{"an more words", {4}},
                          // The entries' names, not their formatted lines.
                          Case{"rw", {}}}) {
        SCOPED_TRACE(c.line);
        // Position 1 is selected first, so each case shows the command replaces the selection
        // instead of adding to it.
        select({1});
        EXPECT_EQ(invokeCommand(cmdSelectWildcard, c.line), 0);
        EXPECT_EQ(selected(), c.after);
    }
}

TEST_F(SelectionCommandsGuiTest, SelectWildcardLeavesTheSelectionWhenThereIsNoWord)
{
    select({2, 4});
    EXPECT_EQ(invokeCommand(cmdSelectWildcard, "   "), 0);
    EXPECT_EQ(selected(), (std::vector<int>{2, 4}));
    answerDialogLater("CDPrompt", XmDIALOG_CANCEL_BUTTON);
    // This line makes the command open a CDPrompt dialog. Cancelling keeps {2, 4} and still
    // returns 0, while answering "ana" selects banana alone.
    EXPECT_EQ(invokeCommand(cmdSelectWildcard, "({QS}Word?)"), 0);
    EXPECT_EQ(selected(), (std::vector<int>{2, 4}));
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "ana");
    EXPECT_EQ(invokeCommand(cmdSelectWildcard, "({QS}Word?)"), 0);
    EXPECT_EQ(selected(), (std::vector<int>{4}));

    // A line too long to expand is a failure, not a cancel.
    std::string tooLong(CommandExpander::textSize, 'a');
    size_t logBefore = logContents().size();
    EXPECT_EQ(invokeCommand(cmdSelectWildcard, tooLong.c_str(), "Pick"), -1);
    EXPECT_EQ(selected(), (std::vector<int>{4}));
    EXPECT_EQ(logContents().substr(logBefore), "Command <Pick> not run: its expanded line is longer than " +
                                                   std::to_string(CommandExpander::textSize - 1) + " characters!\n");
}

} // namespace
