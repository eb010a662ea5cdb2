/*
 * These tests drive the shell's callbacks directly: panel activation, the path field's Return,
 * list default actions, command buttons, the button-3 popup and the clipboard transfer limit. They
 * run against a main window started once per suite, whose two panels list fresh temporary
 * directories in each test. SetUpTestSuite captures the two info labels' colours as the active and
 * passive reference. SetUp rebuilds the left, right and other directories, restores which panel is
 * active and its colours, re-enters both panels, and clears the registered types, the record of
 * run commands and the log mark. Commands registered in typeChecks only append "title:entry" to
 * ran, so each test checks which entry was dispatched and in what order.
 */
#include <gtest/gtest.h>

#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Text.h>
#include <Xm/Transfer.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/DefaultCheck.h"
#include "commands/DirCheck.h"
#include "commands/ExtCheck.h"
#include "commands/ProgramCommands.h"
#include "shell/Callbacks.h"
#include "shell/Services.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/TempDir.h"

namespace {

// Cleared in SetUp. Entries are appended in dispatch order, so a test can compare the whole
// vector.
std::vector<std::string> ran;

// title:entry of every command that ran.
int record(CommandContext *context)
{
    // Button commands carry no entry and record "-", e.g. "Ok:-"; list dispatch records the entry
    // name, e.g. "Any:a3".
    ran.push_back(std::string(context->title) + ":" + (context->entry != nullptr ? context->entry->name : "-"));
    return 0;
}

// Records first, so a failing run still shows in ran, then returns -1 as the command's failure
// result.
int fail(CommandContext *context)
{
    record(context);
    return -1;
}

// Leaves the output view open with text in it, which is what makes the status read viewingText
// afterwards.
int showOutput(CommandContext *context)
{
    record(context);
    outputView.open(True);
    outputView.append((char *) "output\n");
    return 0;
}

struct Colours {
    Pixel background;
    Pixel foreground;
    bool operator==(const Colours &other) const
    {
        return background == other.background && foreground == other.foreground;
    }
};

Colours coloursOf(Widget label)
{
    // Zero-initialised, so a field the get leaves unwritten still compares equal on both sides.
    Colours colours{};
    XtVaGetValues(label, XmNbackground, &colours.background, XmNforeground, &colours.foreground, nullptr);
    return colours;
}

void setColours(Widget label, const Colours &colours)
{
    XtVaSetValues(label, XmNbackground, colours.background, XmNforeground, colours.foreground, nullptr);
}

int itemCount(Widget list)
{
    // Stays -1 only if the get writes nothing, which no real list count can equal.
    int count = -1;
    XtVaGetValues(list, XmNitemCount, &count, nullptr);
    return count;
}

// Fakes an XmList default-action callback without any X event. item_position is 1-based as in
// XmList, so position 3 stands for entry index 2.
void doubleClick(Widget list, int position)
{
    XmListCallbackStruct data;
    memset(&data, 0, sizeof data);
    data.reason = XmCR_DEFAULT_ACTION;
    data.item_position = position;
    commandCallback(list, nullptr, &data);
}

// Sets the field's text first, because directoryFieldCallback reads the path from the field and
// takes no call data.
void typeReturn(Widget field, const std::string &text)
{
    XmTextSetString(field, (char *) text.c_str());
    directoryFieldCallback(field, nullptr, nullptr);
}

class CallbacksGuiTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        startMainWindowForTests();
        // Left is made active before the colours are read, so the left label's colours become the
        // active reference and the right label's the passive one.
        activeListBox = &leftListBox;
        passiveListBox = &rightListBox;
        activeColours = coloursOf(leftListBox.info);
        passiveColours = coloursOf(rightListBox.info);
    }

    void SetUp() override
    {
        // If both panels had the same colours, every colour check below would pass whatever the
        // callbacks did.
        ASSERT_FALSE(activeColours == passiveColours);
        dir.makeDir("left");
        dir.makeDir("right");
        dir.makeDir("other");
        dir.writeFile("left/a1", "one\n");
        dir.writeFile("left/a2", "two\n");
        dir.writeFile("left/a3", "three\n");
        dir.writeFile("left/empty", "");
        dir.writeFile("right/b1", "b\n");
        left = dir.file("left");
        right = dir.file("right");
        // Tests swap the active panel, so each test restarts with left active and with the
        // reference colours put back on both labels.
        activeListBox = &leftListBox;
        passiveListBox = &rightListBox;
        setColours(leftListBox.info, activeColours);
        setColours(rightListBox.info, passiveColours);
        // cd returns 1 when the directory is entered. Left is entered after right.
        ASSERT_EQ(rightListBox.cd(right.c_str()), 1);
        ASSERT_EQ(leftListBox.cd(left.c_str()), 1);
        typeChecks.clear();
        ran.clear();
        logContents();
        // Everything logged before this offset belongs to earlier steps; newLog returns only what
        // the test itself wrote.
        logBefore = logContents().size();
    }

    void TearDown() override
    {
        typeChecks.clear();
        // A view or popup left open by one test would change how the next test's callbacks behave,
        // e.g. Button3 or the status text.
        if (viewShowing())
            closeViewCallback(nullptr, nullptr, nullptr);
        if (popupMenu != nullptr)
            XtUnmanageChild(popupMenu);
        // The predicate never holds, so this just processes pending events until the limit of 20
        // runs out.
        runEventsUntil([] { return false; }, 20);
        // Puts the working directory back at "/", independent of the panel the test left active.
        ASSERT_EQ(chdir("/"), 0);
    }

    std::string newLog() { return logContents().substr(logBefore); }

    // Static because they are read once per suite and must be the same for every test.
    static Colours activeColours;
    static Colours passiveColours;
    TempDir dir;
    std::string left;
    std::string right;
    size_t logBefore = 0;
};

Colours CallbacksGuiTest::activeColours;
Colours CallbacksGuiTest::passiveColours;

// A click in the list or field of the already active panel changes neither roles, working
// directory nor colours.
TEST_F(CallbacksGuiTest, ClickInActiveListOnlySelects)
{
    activateListBox(leftListBox.listWidget, nullptr, nullptr);
    activateListBox(leftListBox.dirText, nullptr, nullptr);
    EXPECT_EQ(activeListBox, &leftListBox);
    EXPECT_EQ(workingDirectory(), left);
    EXPECT_TRUE(coloursOf(leftListBox.info) == activeColours);
    EXPECT_TRUE(coloursOf(rightListBox.info) == passiveColours);
}

TEST_F(CallbacksGuiTest, ClickInPassiveListActivatesItWithoutRereading)
{
    int before = rightListBox.count();
    // Written after the panel was read. The unchanged counts below show activation swaps roles
    // without rereading.
    dir.writeFile("right/new", "not read yet\n");
    activateListBox(rightListBox.listWidget, nullptr, nullptr);
    EXPECT_EQ(activeListBox, &rightListBox);
    EXPECT_EQ(passiveListBox, &leftListBox);
    EXPECT_EQ(workingDirectory(), right);
    EXPECT_TRUE(coloursOf(rightListBox.info) == activeColours);
    EXPECT_TRUE(coloursOf(leftListBox.info) == passiveColours);
    EXPECT_EQ(rightListBox.count(), before);
    EXPECT_EQ(itemCount(rightListBox.listWidget), before);

    // And back: the colours change places again.
    activateListBox(leftListBox.listWidget, nullptr, nullptr);
    EXPECT_EQ(activeListBox, &leftListBox);
    EXPECT_EQ(workingDirectory(), left);
    EXPECT_TRUE(coloursOf(leftListBox.info) == activeColours);
    EXPECT_TRUE(coloursOf(rightListBox.info) == passiveColours);
}

// The panel falls back to "/" and shows it as any change of directory shows
// one: what a panel shows is the directory that its path names.
TEST_F(CallbacksGuiTest, RemovedPassiveDirectoryFallsBackToRootAndShowsIt)
{
    std::string gone = dir.file("gone");
    // The right panel's stored path now names nothing, so activating it must fail.
    ASSERT_EQ(rename(right.c_str(), gone.c_str()), 0);
    activateListBox(rightListBox.listWidget, nullptr, nullptr);
    // Ends with " ." for a vanished panel directory, unlike the " !" of a typed directory that
    // can't be entered.
    EXPECT_EQ(newLog(), "Unable to cd to <" + right + "> .\n");
    EXPECT_EQ(activeListBox, &leftListBox);
    EXPECT_EQ(workingDirectory(), left);
    EXPECT_STREQ(rightListBox.path, "/");
    EXPECT_EQ(textOf(rightListBox.dirText), "/");
    // Only the first six characters are fixed: the path followed by the "  -  " separator.
    EXPECT_EQ(plainText(rightListBox.info, XmNlabelString).substr(0, 6), "/  -  ");
    EXPECT_TRUE(coloursOf(leftListBox.info) == activeColours);
    EXPECT_TRUE(coloursOf(rightListBox.info) == passiveColours);
    // The entries of "/" as a read of it lists them, one item each.
    ListBox root;
    root.setStartup(nullptr, "/");
    ASSERT_EQ(root.readDirectory(root.path), 1);
    ASSERT_GT(root.count(), 0);
    ASSERT_EQ(rightListBox.count(), root.count());
    for (int i = 0; i < root.count(); i++)
        EXPECT_STREQ(rightListBox.get(i)->name, root.get(i)->name);
    EXPECT_EQ(itemCount(rightListBox.listWidget), root.count());

    // The next click enters "/", which the panel already lists.
    activateListBox(rightListBox.listWidget, nullptr, nullptr);
    EXPECT_EQ(activeListBox, &rightListBox);
    EXPECT_EQ(workingDirectory(), "/");
    EXPECT_EQ(itemCount(rightListBox.listWidget), root.count());
    EXPECT_TRUE(coloursOf(rightListBox.info) == activeColours);
}

TEST_F(CallbacksGuiTest, ReturnInActivePathField)
{
    std::string other = dir.file("other");
    // Set so that the check below proves the callback put readyText back.
    setStatus("something else");
    typeReturn(leftListBox.dirText, other);
    EXPECT_STREQ(leftListBox.path, other.c_str());
    EXPECT_EQ(workingDirectory(), other);
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), readyText);

    // A directory that cannot be entered: the panel keeps its own.
    typeReturn(leftListBox.dirText, dir.file("missing"));
    EXPECT_STREQ(leftListBox.path, other.c_str());
    EXPECT_EQ(workingDirectory(), other);
    // The message is searched for rather than matched, since other lines may be logged with it.
    EXPECT_NE(newLog().find("Unable to cd to <" + dir.file("missing") + "> !"), std::string::npos);
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), readyText);
}

TEST_F(CallbacksGuiTest, ReturnInPassivePathFieldActivatesThenChanges)
{
    std::string other = dir.file("other");
    int leftCount = leftListBox.count();
    // Return in the passive field first makes that panel active, then enters the typed directory.
    // The left panel is neither moved nor reread.
    typeReturn(rightListBox.dirText, other);
    EXPECT_EQ(activeListBox, &rightListBox);
    EXPECT_STREQ(rightListBox.path, other.c_str());
    EXPECT_EQ(workingDirectory(), other);
    EXPECT_STREQ(leftListBox.path, left.c_str());
    EXPECT_EQ(leftListBox.count(), leftCount);
    EXPECT_TRUE(coloursOf(rightListBox.info) == activeColours);
}

TEST_F(CallbacksGuiTest, ReturnInPassiveFieldWhoseDirectoryIsGone)
{
    std::string other = dir.file("other");
    ASSERT_EQ(rename(right.c_str(), dir.file("gone").c_str()), 0);
    setStatus("something else");
    // The panel's own directory is gone, so this Return only falls back to "/" and leaves left
    // active. The typed text is not applied yet.
    typeReturn(rightListBox.dirText, other);
    EXPECT_EQ(activeListBox, &leftListBox);
    EXPECT_STREQ(rightListBox.path, "/");
    // The list and the label show "/"; the field keeps what was typed.
    EXPECT_EQ(textOf(rightListBox.dirText), other);
    EXPECT_EQ(plainText(rightListBox.info, XmNlabelString).substr(0, 6), "/  -  ");
    EXPECT_GT(rightListBox.count(), 0);
    EXPECT_EQ(itemCount(rightListBox.listWidget), rightListBox.count());
    EXPECT_STREQ(leftListBox.path, left.c_str());
    EXPECT_EQ(workingDirectory(), left);
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), readyText);

    // A second Return, nothing typed again, activates the panel and applies the text.
    directoryFieldCallback(rightListBox.dirText, nullptr, nullptr);
    EXPECT_EQ(activeListBox, &rightListBox);
    EXPECT_STREQ(rightListBox.path, other.c_str());
    EXPECT_EQ(workingDirectory(), other);
}

TEST_F(CallbacksGuiTest, DoubleClickOnThirdItemDispatchesEntryTwo)
{
    // This type matches the plain files here, so the dispatched entry comes from the position
    // alone.
    typeChecks.insert(new ExtCheck("Any", record, 0, "", nullptr, ""));
    ASSERT_GE(leftListBox.count(), 3);
    std::string third = leftListBox.get(2)->name;
    setStatus("something else");
    doubleClick(leftListBox.listWidget, 3);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], "Any:" + third);
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), readyText);

    // A position that names no entry dispatches nothing.
    doubleClick(leftListBox.listWidget, leftListBox.count() + 1);
    EXPECT_EQ(ran.size(), 1u);
}

// The sample's directory type on "..": out of a deleted directory to the
// parent, or to the nearest ancestor that is still there.
TEST_F(CallbacksGuiTest, DoubleClickOnDotDotLeavesADeletedDirectory)
{
    // Priority 100 and cmdReadDir make a double click on a directory enter it.
    typeChecks.insert(new DirCheck("Directory", cmdReadDir, 100, "({a})", nullptr));
    // First only the current directory is removed, and ".." leads to deep. Then deep goes too, and
    // the nearest existing ancestor, left, is reached.
    for (const char *removed : {"left/deep/gone", "left/deep"}) {
        SCOPED_TRACE(removed);
        dir.writeFile("left/deep/gone/file");
        dir.makeDir("left/deep/gone/inner");
        std::string gone = dir.file("left/deep/gone");
        ASSERT_EQ(leftListBox.cd(gone.c_str()), 1);
        // ".." must be the first entry, since the double click below uses position 1.
        ASSERT_STREQ(leftListBox.get(0)->name, "..");
        size_t before = logContents().size();
        ASSERT_EQ(system(("rm -rf '" + dir.file(removed) + "'").c_str()), 0);

        doubleClick(leftListBox.listWidget, 1);
        std::string arrived = strcmp(removed, "left/deep") == 0 ? left : dir.file("left/deep");
        // Leaving a deleted directory this way writes nothing to the log.
        EXPECT_EQ(logContents().substr(before), "");
        EXPECT_STREQ(leftListBox.path, arrived.c_str());
        EXPECT_EQ(workingDirectory(), arrived);
        EXPECT_EQ(textOf(leftListBox.dirText), arrived);
        EXPECT_EQ(itemCount(leftListBox.listWidget), leftListBox.count());
    }
    EXPECT_EQ(activeListBox, &leftListBox);
}

TEST_F(CallbacksGuiTest, PassiveListDefaultActionRunsNothing)
{
    typeChecks.insert(new ExtCheck("Any", record, 0, "", nullptr, ""));
    setStatus("something else");
    // Only the active panel's default action dispatches. The passive panel neither runs a command
    // nor becomes active.
    doubleClick(rightListBox.listWidget, 1);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(activeListBox, &leftListBox);
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), readyText);
}

TEST_F(CallbacksGuiTest, FirstMatchingTypeWinsAndEmptyFileWarns)
{
    // In file order: Low, Same1, High, Same2; sorted: High, then the two of
    // priority 1 in reverse file order, then Low.
    typeChecks.insert(new ExtCheck("Low", record, 0, "", nullptr, ""));
    typeChecks.insert(new ExtCheck("Same1", record, 1, "", nullptr, ""));
    typeChecks.insert(new ExtCheck("High", record, 2, "", nullptr, "2"));
    typeChecks.insert(new ExtCheck("Same2", record, 1, "", nullptr, ""));
    typeChecks.sort();
    int position = 0;
    for (int i = 0; i < leftListBox.count(); i++)
        if (strcmp(leftListBox.get(i)->name, "empty") == 0)
            position = i + 1;
    ASSERT_GT(position, 0);
    doubleClick(leftListBox.listWidget, position);
    ASSERT_EQ(ran.size(), 1u);
    // Exactly one command runs, the first match in sorted order. Same2 winning shows that High,
    // sorted first, does not match the empty file. The warning is logged as well.
    EXPECT_EQ(ran[0], "Same2:empty");
    EXPECT_EQ(newLog(), "Warning: Filesize(\"empty\") = 0.\n");
}

TEST_F(CallbacksGuiTest, DefaultTypeShowsNothingForEmptyFile)
{
    typeChecks.insert(new DefaultCheck("File", record, 0, "", nullptr));
    int position = 0;
    for (int i = 0; i < leftListBox.count(); i++)
        if (strcmp(leftListBox.get(i)->name, "empty") == 0)
            position = i + 1;
    // The default type runs nothing on a zero-length file.
    doubleClick(leftListBox.listWidget, position);
    EXPECT_TRUE(ran.empty());
    doubleClick(leftListBox.listWidget, position - 1);  // a3, which holds bytes
    EXPECT_EQ(ran, std::vector<std::string>{"File:a3"});
}

TEST_F(CallbacksGuiTest, ButtonRunsItsEntryAndResetsTheStatus)
{
    CommandEntry ok("Ok", record, 0, "", nullptr);
    CommandEntry failing("Failing", fail, 0, "", nullptr);
    CommandEntry viewing("Viewing", showOutput, 0, "", nullptr);
    // Any existing widget will do here, since the entry comes as client data.
    Widget someButton = findWidget("*helpMenu");

    setStatus("something else");
    commandCallback(someButton, &ok, nullptr);
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), readyText);

    setStatus("something else");
    // Queued before the call because the failing command shows a dialog named CDError, and this
    // answers it with OK.
    answerDialogLater("CDError", XmDIALOG_OK_BUTTON);
    commandCallback(someButton, &failing, nullptr);
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), readyText);

    commandCallback(someButton, &viewing, nullptr);
    // With the output view open the status shows viewingText, not readyText.
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), viewingText);

    EXPECT_EQ(ran, (std::vector<std::string>{"Ok:-", "Failing:-", "Viewing:-"}));
}

// Builds a synthetic press at 100,100 on the top-level window, enough for popupHandler to decide
// by button alone.
XButtonEvent buttonPress(unsigned int button)
{
    XButtonEvent event;
    memset(&event, 0, sizeof event);
    event.type = ButtonPress;
    event.display = display;
    event.window = XtWindow(toplevel);
    event.root = DefaultRootWindow(display);
    event.button = button;
    event.x_root = event.x = 100;
    event.y_root = event.y = 100;
    event.time = CurrentTime;
    return event;
}

TEST_F(CallbacksGuiTest, ButtonThreePostsThePopupExceptWhileViewing)
{
    ASSERT_NE(popupMenu, nullptr);
    Boolean goOn = True;
    // Buttons 1 and 2 never post the popup.
    for (unsigned int button : {Button1, Button2}) {
        XButtonEvent event = buttonPress(button);
        popupHandler(toplevel, nullptr, (XEvent *) &event, &goOn);
        EXPECT_FALSE(XtIsManaged(popupMenu)) << "button " << button;
    }

    outputView.open(True);
    outputView.append((char *) "shown\n");
    ASSERT_TRUE(viewShowing());
    XButtonEvent event = buttonPress(Button3);
    popupHandler(toplevel, nullptr, (XEvent *) &event, &goOn);
    EXPECT_FALSE(XtIsManaged(popupMenu));
    closeViewCallback(nullptr, nullptr, nullptr);

    // The same Button3 press, now with the view closed, posts the popup.
    popupHandler(toplevel, nullptr, (XEvent *) &event, &goOn);
    EXPECT_TRUE(XtIsManaged(popupMenu));
}

} // namespace

namespace {

// The list's own copy crashes beyond 32768 lines: such a copy is refused with
// a line in the log, a copy up to the limit goes through.
TEST_F(CallbacksGuiTest, CopyOfMoreLinesThanTheListCanConvertIsRefused)
{
    Widget list = leftListBox.listWidget;
    struct Case {
        int lines;
        bool refused;
    } cases[] = {{3, false}, {40000, true}};
    for (const Case &c : cases) {
        std::vector<XmString> items;
        for (int i = 0; i < c.lines; i++)
            items.push_back(XmStringCreateLocalized((char *) ("line " + std::to_string(i)).c_str()));
        std::vector<int> positions;
        for (int i = 1; i <= c.lines; i++)
            positions.push_back(i);
        XmListDeselectAllItems(list);
        XmListDeleteAllItems(list);
        XtVaSetValues(list, XmNitems, items.data(), XmNitemCount, c.lines, nullptr);
        // All lines are selected, so the clipboard copy covers every one of them.
        XtVaSetValues(list, XmNselectedPositions, positions.data(), XmNselectedPositionCount, c.lines, nullptr);
        for (XmString item : items)
            XmStringFree(item);
        int selected = 0;
        XtVaGetValues(list, XmNselectedItemCount, &selected, nullptr);
        ASSERT_EQ(selected, c.lines);
        size_t before = logContents().size();

        XEvent event;
        memset(&event, 0, sizeof event);
        event.xkey.type = KeyPress;
        event.xkey.display = XtDisplay(list);
        event.xkey.window = XtWindow(list);
        // The action is given the last processed server timestamp rather than CurrentTime.
        event.xkey.time = XtLastTimestampProcessed(XtDisplay(list));
        // Invokes the list's own copy action, whose conversion must refuse the 40000-line case
        // before the list converts it.
        XtCallActionProc(list, "ListCopyToClipboard", &event, nullptr, 0);
        // Lets the clipboard exchange and any logging finish before the log is read.
        runEventsUntil([] { return false; }, 20);

        std::string message = "Can't transfer " + std::to_string(c.lines) + " lines: at most 32768 can be copied at once!\n";
        std::string log = logContents().substr(before);
        if (c.refused)
            EXPECT_EQ(log, message) << c.lines << " lines";
        else
            EXPECT_EQ(log.find("Can't transfer"), std::string::npos) << c.lines << " lines";
    }
}

// The bound itself, asked of the callback directly: the list's own copy of
// 32768 lines works but takes long under the sanitizers.
TEST_F(CallbacksGuiTest, TransferLimitIsExactly32768Lines)
{
    Widget list = leftListBox.listWidget;
    // A TARGETS request is enough for the callback to judge the size of the transfer.
    Atom targets = XInternAtom(XtDisplay(list), "TARGETS", False);
    struct Case {
        int lines;
        XtPointer location;  // null: the selected lines; -1: the whole list
        bool refused;
    } cases[] = {
        {maxTransferLines, nullptr, false},
        {maxTransferLines + 1, nullptr, true},
        {maxTransferLines, (XtPointer) (intptr_t) -1, false},
        {maxTransferLines + 1, (XtPointer) (intptr_t) -1, true},
        {maxTransferLines + 1, (XtPointer) (intptr_t) 7, false},  // one line
    };
    for (const Case &c : cases) {
        std::vector<XmString> items;
        std::vector<int> positions;
        for (int i = 0; i < c.lines; i++) {
            items.push_back(XmStringCreateLocalized((char *) "line"));
            positions.push_back(i + 1);
        }
        XmListDeselectAllItems(list);
        XmListDeleteAllItems(list);
        XtVaSetValues(list, XmNitems, items.data(), XmNitemCount, c.lines, nullptr);
        // Only the selected-lines cases select anything. The whole-list and single-line cases
        // leave no selection.
        if (c.location == nullptr)
            XtVaSetValues(list, XmNselectedPositions, positions.data(), XmNselectedPositionCount, c.lines, nullptr);
        for (XmString item : items)
            XmStringFree(item);

        XmConvertCallbackStruct convert;
        memset(&convert, 0, sizeof convert);
        convert.reason = XmCR_OK;
        convert.target = targets;
        convert.location_data = c.location;
        convert.status = XmCONVERT_DEFAULT;
        size_t before = logContents().size();
        // Called directly, with no clipboard involved, so the 32768- and 32769-line cases stay
        // fast.
        refuseOversizedTransfer(list, nullptr, &convert);
        EXPECT_EQ(convert.status, c.refused ? XmCONVERT_REFUSE : XmCONVERT_DEFAULT) << c.lines << " lines";
        // A log line is written exactly when the transfer is refused.
        EXPECT_EQ(logContents().size() > before, c.refused) << c.lines << " lines";
    }
    // Drops the 32769 items so the panel's widget isn't left holding them.
    XmListDeleteAllItems(list);
}

} // namespace
