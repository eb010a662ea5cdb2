/*
 * Drives CommandEntry::execute against two live panels loaded from a temporary tree, using test
 * command functions that record what they see into the shared `seen` and return `nextResult`.
 * While execute runs, an ErrorResponder polls for the CDError dialog, confirms each one and notes
 * the busy cursor and both panels' rereadPending at that moment. The tests check three things: the
 * selection snapshot handed to the command, the error dialog shown for a nonzero result, and which
 * panels are reread and in what order. SetUp rebuilds the tree and panels and resets `seen` and
 * `nextResult` before each test, so no test depends on another's state.
 */
#include <gtest/gtest.h>

#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/CommandEntry.h"
#include "commands/CommandExpander.h"
#include "panels/ListBox.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/DialogPoller.h"
#include "support/GuiTestSupport.h"
#include "support/PanelFixture.h"

namespace {

// What the command function saw while it ran.
struct Seen {
    int calls = 0;
    bool busy = false;
    std::vector<int> positions;
    bool positionsNull = false;
    bool snapshotSurvived = false;
    DirEntry *entry = nullptr;
};
// Shared by the command functions and the tests; SetUp and some cases reset it to a fresh Seen
// before running execute.
Seen seen;
// Returned by both command functions; the failure test shows that -1 and 3 each bring up an error
// dialog and 0 brings up none.
int nextResult = 0;

// Declared ahead because snapshotCommand calls it before its definition below.
void selectPositions(Widget list, std::vector<int> positions);

// Records the context, then changes the widget's selection to show that the
// context keeps the selection as it was.
int snapshotCommand(CommandContext *context)
{
    seen.calls++;
    seen.busy = busyCursor != 0;
    seen.positionsNull = context->selectedPositions == nullptr;
    // With nothing selected the pointer is null and the count 0, so the range is empty and
    // positions stays empty.
    seen.positions.assign(context->selectedPositions, context->selectedPositions + context->selectedCount);
    seen.entry = context->entry;
    // If the context pointed into the widget's own selection, selecting 1 and 3 here would change
    // what it holds, and `after` would differ.
    selectPositions(activeListBox->listWidget, {1, 3});
    std::vector<int> after(context->selectedPositions, context->selectedPositions + context->selectedCount);
    seen.snapshotSurvived = after == seen.positions;
    return nextResult;
}

// Expands its line (which may ask for rereads) and returns nextResult.
int expandingCommand(CommandContext *context)
{
    seen.calls++;
    seen.busy = busyCursor != 0;
    // The 0 asks for a foreground line; expanding ({R}A) or ({R}P) is what raises a panel's
    // rereadPending for execute to act on afterwards.
    commandExpander.expand(context, 0);
    return nextResult;
}

// One error dialog as seen at the moment it showed, together with the busy cursor and both panels'
// pending rereads at that moment.
struct ErrorShown {
    std::string title;
    std::string message;
    bool busy;
    int leftPending;
    int rightPending;
};

void selectPositions(Widget list, std::vector<int> positions)
{
    XmListDeselectAllItems(list);
    // The list is cleared first so that only the given positions end up selected; the count is
    // passed as int for the varargs call.
    XtVaSetValues(list, XmNselectedPositions, positions.data(), XmNselectedPositionCount, (int) positions.size(),
                  nullptr);
}

// Confirms every error dialog that shows, recording what it showed and the
// state of the program at that moment.
class ErrorResponder : public DialogPoller {
public:
    std::vector<ErrorShown> shown;

    ErrorResponder() : DialogPoller("the end of the command (confirming CDError)") {}

protected:
    bool poll() override
    {
        // Each poll confirms at most one CDError dialog, recording its state before pressing OK.
        Widget dialog = showingDialog("CDError");
        if (dialog != nullptr) {
            ErrorShown error;
            error.title = shellTitle(dialog);
            error.message = plainText(dialog, XmNmessageString);
            error.busy = busyCursor != 0;
            error.leftPending = leftListBox.rereadPending;
            error.rightPending = rightListBox.rereadPending;
            shown.push_back(error);
            pressButton(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
        }
        return false;
    }
};

// Walks the panel's entries with first/next and compares by value, so a name only found after a
// reread proves the reread happened.
bool holds(ListBox &panel, const std::string &name)
{
    for (DirEntry *entry = panel.first(); entry != nullptr; entry = panel.next())
        if (name == entry->name)
            return true;
    return false;
}

// Counts the items in the Motif list itself, so tests can check that the widget and the panel's
// entry list agree.
int itemCount(ListBox &panel)
{
    int count = 0;
    XtVaGetValues(panel.listWidget, XmNitemCount, &count, nullptr);
    return count;
}

class CommandEntryGuiTest : public PanelFixture {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }

    // Three files in left plus ".." give the four positions the first test relies on; right holds
    // one file.
    void SetUp() override
    {
        tree.writeFile("left/alpha");
        tree.writeFile("left/beta");
        tree.writeFile("left/gamma");
        tree.writeFile("right/delta");
        loadPanels(tree.file("left"), tree.file("right"));
        seen = Seen();
        nextResult = 0;
    }

    // Runs execute with an error responder; returns the error dialogs shown.
    static std::vector<ErrorShown> execute(CommandEntry &entry, DirEntry *dirEntry)
    {
        ErrorResponder responder;
        responder.start();
        entry.execute(dirEntry);
        responder.stop();
        return responder.shown;
    }
};

} // namespace

// Left panel positions: 1 "..", 2 "alpha", 3 "beta", 4 "gamma".
TEST_F(CommandEntryGuiTest, SnapshotsSelectionWithBusyCursorOn)
{
    Widget list = leftListBox.listWidget;
    ASSERT_NE(list, nullptr);
    selectPositions(list, {2, 4});
    CommandEntry entry("Snapshot", snapshotCommand, 0, "ls", nullptr);
    // The index given to get counts from 0 with ".." at 0, so 2 is "beta" at list position 3.
    DirEntry *beta = leftListBox.get(2);

    EXPECT_TRUE(execute(entry, beta).empty());
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.busy);
    // The cursor set during the command is cleared again by the time execute returns.
    EXPECT_EQ(busyCursor, (Cursor) 0);
    EXPECT_EQ(seen.positions, (std::vector<int>{2, 4}));
    EXPECT_TRUE(seen.snapshotSurvived);
    EXPECT_EQ(seen.entry, beta);

    // Nothing selected: no array, count 0.
    XmListDeselectAllItems(list);
    seen = Seen();
    EXPECT_TRUE(execute(entry, nullptr).empty());
    EXPECT_TRUE(seen.positionsNull);
    EXPECT_TRUE(seen.positions.empty());
    EXPECT_EQ(seen.entry, nullptr);
}

TEST_F(CommandEntryGuiTest, FailureShowsErrorDialogAfterBusyCursorThenRereads)
{
    struct Case {
        int result;
        const char *message;
    };
    // A negative and a positive result both fail and show their value in the message; 0 shows
    // nothing.
    const Case cases[] = {
        {-1, "Command <Broken one> failed!\nError = -1"},
        {3, "Command <Broken one> failed!\nError = 3"},
        {0, nullptr},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        // A new name each round, written before execute, so holds can only find it if this round's
        // execute reread the panel.
        std::string added = "added" + std::to_string(round++);
        tree.writeFile("right/" + added);
        nextResult = c.result;
        // ({R}P) flags the passive panel, which is the right one here, as rightPending shows.
        CommandEntry entry("Broken one", expandingCommand, 0, "({R}P)", nullptr);
        std::vector<ErrorShown> errors = execute(entry, nullptr);
        if (c.message == nullptr) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].title, "Execution Error");
            EXPECT_EQ(errors[0].message, c.message);
            // The busy cursor is already off when the dialog shows, and the reread is still
            // pending.
            EXPECT_FALSE(errors[0].busy);
            // The flagged panel is reread after the dialog, not before.
            EXPECT_EQ(errors[0].rightPending, 1);
        }
        EXPECT_TRUE(seen.busy);
        EXPECT_TRUE(holds(rightListBox, added));
        EXPECT_EQ(rightListBox.rereadPending, 0);
    }
}

TEST_F(CommandEntryGuiTest, RereadsOnlyFlaggedPanelsActiveFirst)
{
    struct Case {
        const char *line;
        bool left;
        bool right;
    };
    // In the last case the flag set before the cancelling macro still takes effect, so the left
    // panel is reread.
    const Case cases[] = {
        {"({R}A)", true, false},
        {"({R}P)", false, true},
        {"", false, false},
        {"({R}P) ({R}A)", true, true},
        {"({R}A) ({R}x)", true, false},  // the cancel comes after the first flag
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::string added = "new" + std::to_string(round++);
        tree.writeFile("left/" + added);
        tree.writeFile("right/" + added);
        int leftItems = itemCount(leftListBox);
        int rightItems = itemCount(rightListBox);
        CommandEntry entry("Reread", expandingCommand, 0, c.line, nullptr);
        EXPECT_TRUE(execute(entry, nullptr).empty());
        EXPECT_EQ(holds(leftListBox, added), c.left);
        EXPECT_EQ(holds(rightListBox, added), c.right);
        // After any reread the widget's item count matches the panel's entry count.
        EXPECT_EQ(itemCount(leftListBox), leftListBox.count());
        EXPECT_EQ(itemCount(rightListBox), rightListBox.count());
        EXPECT_EQ(itemCount(leftListBox) > leftItems, c.left);
        EXPECT_EQ(itemCount(rightListBox) > rightItems, c.right);
        EXPECT_EQ(leftListBox.rereadPending, 0);
        EXPECT_EQ(rightListBox.rereadPending, 0);
        // Catch up, so that the next case starts with both panels current.
        loadPanel(leftListBox, tree.file("left"));
        loadPanel(rightListBox, tree.file("right"));
    }

    // Both flagged and neither there: the log shows the active panel first, by
    // its role and whichever side it is, and whatever the line's order. The
    // active one is entered before it is read, the passive one only read.
    activeListBox = &rightListBox;
    // Swapping the roles tests that order follows the active role and not the left side.
    passiveListBox = &leftListBox;
    std::string goneLeft = tree.file("gone-left");
    std::string goneRight = tree.file("gone-right");
    // snprintf truncates to the fixed path buffer; neither directory exists.
    snprintf(leftListBox.path, sizeof leftListBox.path, "%s", goneLeft.c_str());
    snprintf(rightListBox.path, sizeof rightListBox.path, "%s", goneRight.c_str());
    // Only log text added by this execute is compared.
    size_t logBefore = logContents().size();
    CommandEntry entry("Reread", expandingCommand, 0, "({R}P) ({R}A)", nullptr);
    EXPECT_TRUE(execute(entry, nullptr).empty());
    // The active (right) panel fails at cd and stops there; the passive (left) panel fails at
    // opendir with errno 2, ENOENT.
    EXPECT_EQ(logContents().substr(logBefore), "Unable to cd to <" + goneRight +
                                                   "> !\nopendir() failed, errno = 2\nUnable to read directory <" +
                                                   goneLeft + "> !\n");
}
