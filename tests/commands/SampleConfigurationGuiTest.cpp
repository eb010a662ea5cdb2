/*
 * Loads the sample configuration once per suite, from a temporary HOME, and starts the main
 * window. Each test then builds a fresh tree with a left and a right directory and opens them in
 * the two global panels, left active. The tests act as the user would: they find buttons and menu
 * items by their label text, fake a double-click through the list callback, and answer any dialog
 * a command shows. Each answer is arranged before the press that brings the dialog up. The results
 * are checked on disk and in both panels' listings.
 */
#include <gtest/gtest.h>

#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "commands/ResourceFile.h"
#include "shell/Callbacks.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/DialogPoller.h"
#include "support/EnvironmentGuard.h"
#include "support/GuiTestSupport.h"
#include "support/TempDir.h"
#include "support/TestData.h"

// The sample telvorc as a user meets it: its buttons, menus and popup, and
// what a double-click and a few buttons really do with the real commands.
namespace {

// Reads the label text of each direct child whose widget name is name, in child order. The tests
// compare the whole vector, so both the order and the count of matching children matter.
std::vector<std::string> labelsOf(Widget parent, const char *name)
{
    std::vector<std::string> labels;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; i++)
        if (strcmp(XtName(children[i]), name) == 0)
            labels.push_back(plainText(children[i], XmNlabelString));
    return labels;
}

// Returns the first direct child whose label text equals label, or nullptr when none does. Callers
// pass the result straight to pressButton, except menuItemLabelled, which checks it.
Widget buttonLabelled(Widget parent, const std::string &label)
{
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; i++)
        if (plainText(children[i], XmNlabelString) == label)
            return children[i];
    return nullptr;
}

// Gives the entry's 1-based list position, the numbering XmList uses, or 0 when the panel has no
// entry of that name. The tests read 0 as "not listed".
int positionOf(ListBox &panel, const char *name)
{
    for (int i = 0; i < panel.count(); i++)
        if (strcmp(panel.get(i)->name, name) == 0)
            return i + 1;
    return 0;
}

// Zeroes a list callback record, marks it as the default action and sets the entry's position. It
// then calls commandCallback directly on the panel's list, so the double-click action runs without
// any X event.
void doubleClick(ListBox &panel, const char *name)
{
    XmListCallbackStruct data;
    memset(&data, 0, sizeof data);
    data.reason = XmCR_DEFAULT_ACTION;
    data.item_position = positionOf(panel, name);
    commandCallback(panel.listWidget, nullptr, &data);
}

// Uses lstat, so a symbolic link counts as present even when its target is missing.
bool exists(const std::string &path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

class SampleConfigurationGuiTest : public testing::Test {
protected:
    // home is static so that the directory, and the .telvorc in it, outlive this setup. The braces
    // limit the changed HOME to the reading of the resource file, before the window starts.
    static void SetUpTestSuite()
    {
        static TempDir home;
        home.writeFile(".telvorc", sampleConfigurationText());
        {
            EnvironmentGuard guard("HOME", home.path());
            readResourceFile();
        }
        startMainWindowForTests();
    }

    // Runs with a new dir for each test. Left is made active and right passive, and both panels
    // must cd with result 1, or the test stops here.
    void SetUp() override
    {
        dir.makeDir("left/sub");
        dir.makeDir("right");
        dir.writeFile("left/note.txt", "a note for the view\n");
        // Named like a program on the search path: only "./" runs this one.
        dir.writeFile("left/ls", "#!/bin/sh\necho ran > ran-here\n", 0755);
        left = dir.file("left");
        right = dir.file("right");
        activeListBox = &leftListBox;
        passiveListBox = &rightListBox;
        ASSERT_EQ(rightListBox.cd(right.c_str()), 1);
        ASSERT_EQ(leftListBox.cd(left.c_str()), 1);
    }

    // Closes a view that a test may have left open. It also moves the working directory to /, out
    // of the temporary tree.
    void TearDown() override
    {
        if (viewShowing())
            closeViewCallback(nullptr, nullptr, nullptr);
        ASSERT_EQ(chdir("/"), 0);
    }

    // Clears the left panel's selection and selects one entry by position. The False argument
    // keeps the list from calling its selection callbacks.
    void select(const char *name)
    {
        XmListDeselectAllItems(leftListBox.listWidget);
        XmListSelectPos(leftListBox.listWidget, positionOf(leftListBox, name), False);
    }

    // Recreated for each test, so every test starts from the same files in left and right.
    TempDir dir;
    std::string left;
    std::string right;
};

// The labels must appear in the same order as the sample configuration defines them.
TEST_F(SampleConfigurationGuiTest, ShowsButtonsMenusAndPopup)
{
    EXPECT_EQ(labelsOf(buttonsRowColumn, "button"),
              (std::vector<std::string>{"Copy", "Move", "Rename", "Mkdir", "Delete", "Select all", "Toggle",
                                        "Select word", "Reread"}));
    EXPECT_EQ(labelsOf(menuBar, "menuTitle"), (std::vector<std::string>{"File", "Select", "Telvo"}));
    // The popup acts on the active panel's selection, wherever it was opened.
    EXPECT_EQ(labelsOf(popupMenu, "popupButton"),
              (std::vector<std::string>{"View selected in active panel", "Copy selected in active panel to other",
                                        "Move selected in active panel to other", "Rename selected in active panel",
                                        "Delete selected in active panel", "Select all in active panel",
                                        "Reread both panels"}));
}

TEST_F(SampleConfigurationGuiTest, DoubleClickEntersDirectoryAndShowsText)
{
    // The double-click changes the panel's path. The cd below brings the panel back to left before
    // the file is opened.
    doubleClick(leftListBox, "sub");
    EXPECT_EQ(std::string(leftListBox.path), left + "/sub");

    ASSERT_EQ(leftListBox.cd(left.c_str()), 1);
    doubleClick(leftListBox, "note.txt");
    ASSERT_TRUE(viewShowing());
    EXPECT_NE(viewText().find("a note for the view"), std::string::npos);
}

TEST_F(SampleConfigurationGuiTest, DoubleClickRunsTheProgramItself)
{
    // The prompt is answered with empty text. The script then writes ran-here into the directory
    // it runs in, so finding it under left proves both that it ran and where it ran. The test
    // waits for the file because it may appear only after more events are handled.
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "");
    doubleClick(leftListBox, "ls");
    EXPECT_TRUE(runEventsUntil([this] { return exists(left + "/ran-here"); }));
}

TEST_F(SampleConfigurationGuiTest, CopyMkdirAndDeleteButtons)
{
    select("note.txt");
    // Copy shows no prompt: the selected entry goes to the passive panel, and that panel is listed
    // again.
    pressButton(buttonLabelled(buttonsRowColumn, "Copy"));
    EXPECT_TRUE(exists(right + "/note.txt"));
    EXPECT_GT(positionOf(rightListBox, "note.txt"), 0) << "the other panel is read again";

    // The name is typed in double quotes because it contains a blank.
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "\"new dir\"");
    pressButton(buttonLabelled(buttonsRowColumn, "Mkdir"));
    EXPECT_TRUE(exists(left + "/new dir"));
    EXPECT_GT(positionOf(leftListBox, "new dir"), 0);

    select("new dir");
    answerDialogLater("CDQuestion", XmDIALOG_OK_BUTTON);
    pressButton(buttonLabelled(buttonsRowColumn, "Delete"));
    EXPECT_FALSE(exists(left + "/new dir"));
    EXPECT_EQ(positionOf(leftListBox, "new dir"), 0);
}

TEST_F(SampleConfigurationGuiTest, DeleteNamesWhatItDeletesBeforeItDoes)
{
    dir.writeFile("left/-dash", "x\n");
    ASSERT_EQ(leftListBox.cd(left.c_str()), 1);
    // Sets two positions at once through XmNselectedPositions, a selection that select() cannot
    // make.
    int both[] = {positionOf(leftListBox, "sub"), positionOf(leftListBox, "note.txt")};
    XmListDeselectAllItems(leftListBox.listWidget);
    XtVaSetValues(leftListBox.listWidget, XmNselectedPositions, both, XmNselectedPositionCount, 2, nullptr);
    std::string question;
    int seen = 0;
    // Cancel is pressed, so both entries must survive. The question must still name each of them
    // in quotes.
    readAndAnswerLater("CDQuestion", XmDIALOG_CANCEL_BUTTON, &question, &seen);
    pressButton(buttonLabelled(buttonsRowColumn, "Delete"));
    ASSERT_EQ(seen, 1);
    EXPECT_NE(question.find("\"note.txt\""), std::string::npos) << question;
    EXPECT_NE(question.find("\"sub\""), std::string::npos) << question;
    EXPECT_TRUE(exists(left + "/note.txt") && exists(left + "/sub")) << "Cancel deletes nothing";

    select("-dash");
    readAndAnswerLater("CDQuestion", XmDIALOG_OK_BUTTON, &question, &seen);
    pressButton(buttonLabelled(buttonsRowColumn, "Delete"));
    // A name that starts with a dash is shown as ./-dash, so no command reads it as an option.
    EXPECT_NE(question.find("\"./-dash\""), std::string::npos) << question;
    EXPECT_FALSE(exists(left + "/-dash"));
    EXPECT_TRUE(exists(left + "/note.txt"));
}

// Thirty names of 23 characters make a question far longer than 255
// characters: it shows its first part and ends in "...", and OK deletes all.
TEST_F(SampleConfigurationGuiTest, DeleteOfManyNamesEndsItsCutQuestionInAMark)
{
    // Numbers 10 to 39 each have two digits, so every name is 21 + 2 = 23 characters.
    std::vector<std::string> names;
    for (int i = 10; i < 40; i++) {
        names.push_back("entry-of-twentythree-" + std::to_string(i));
        ASSERT_EQ(names.back().size(), 23u);
        dir.writeFile("left/" + names.back(), "x\n");
    }
    ASSERT_EQ(leftListBox.cd(left.c_str()), 1);
    std::vector<int> positions;
    // Each name adds 23 + 2 quotes + 1 blank = 26 characters, so whole is 17 + 30 × 26 = 797
    // characters.
    std::string whole = "Delete for good: ";
    for (const std::string &name : names) {
        positions.push_back(positionOf(leftListBox, name.c_str()));
        whole += "\"" + name + "\" ";
    }
    XmListDeselectAllItems(leftListBox.listWidget);
    XtVaSetValues(leftListBox.listWidget, XmNselectedPositions, positions.data(), XmNselectedPositionCount,
                  (int) positions.size(), nullptr);
    std::string question;
    int seen = 0;
    readAndAnswerLater("CDQuestion", XmDIALOG_OK_BUTTON, &question, &seen);
    pressButton(buttonLabelled(buttonsRowColumn, "Delete"));
    ASSERT_EQ(seen, 1);
    // Shown in lines: joined again at the breaks, it is the cut question.
    EXPECT_NE(question.find('\n'), std::string::npos) << question;
    for (char &c : question)
        if (c == '\n')
            c = ' ';
    // The question keeps the first 252 characters and adds "...", which makes 255 in all.
    EXPECT_EQ(question, whole.substr(0, 252) + "...");
    for (const std::string &name : names)
        EXPECT_FALSE(exists(left + "/" + name)) << name;
    EXPECT_TRUE(exists(left + "/note.txt"));
}

TEST_F(SampleConfigurationGuiTest, RenameMoveSelectAndRereadButtons)
{
    // The prompt shows the name quoted; the new name is typed the same way.
    select("note.txt");
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "\"renamed note\"");
    pressButton(buttonLabelled(buttonsRowColumn, "Rename"));
    EXPECT_TRUE(exists(left + "/renamed note"));
    EXPECT_GT(positionOf(leftListBox, "renamed note"), 0);

    select("renamed note");
    // Move, like Copy, needs no prompt. The entry leaves left and is listed in right.
    pressButton(buttonLabelled(buttonsRowColumn, "Move"));
    EXPECT_TRUE(exists(right + "/renamed note"));
    EXPECT_FALSE(exists(left + "/renamed note"));
    EXPECT_GT(positionOf(rightListBox, "renamed note"), 0);
    EXPECT_EQ(positionOf(leftListBox, "renamed note"), 0);

    XmListDeselectAllItems(leftListBox.listWidget);
    // By now the left panel holds sub and ls, so "su" should select only sub.
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "su");
    pressButton(buttonLabelled(buttonsRowColumn, "Select word"));
    int *positions = nullptr;
    int count = 0;
    XtVaGetValues(leftListBox.listWidget, XmNselectedPositions, &positions, XmNselectedPositionCount, &count,
                  nullptr);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(positions[0], positionOf(leftListBox, "sub"));

    // These files are written behind the panels' backs. Only Reread can make both panels list
    // them.
    dir.writeFile("left/later", "x\n");
    dir.writeFile("right/later too", "x\n");
    pressButton(buttonLabelled(buttonsRowColumn, "Reread"));
    EXPECT_GT(positionOf(leftListBox, "later"), 0);
    EXPECT_GT(positionOf(rightListBox, "later too"), 0);
}

} // namespace

namespace {

// The panel's horizontal scroll bar: how wide its lines are against what the list shows.
struct Span {
    // The scroll bar's full range. It equals sliderSize when the widest line fits in the visible
    // width.
    int maximum;
    int sliderSize;
};

// Takes the horizontal scroll bar from the list's parent, the scrolled window. It returns {-1, -1}
// when there is none.
Span horizontalSpan(ListBox &panel)
{
    Widget bar = nullptr;
    XtVaGetValues(XtParent(panel.listWidget), XmNhorizontalScrollBar, &bar, nullptr);
    Span span{-1, -1};
    if (bar != nullptr)
        XtVaGetValues(bar, XmNmaximum, &span.maximum, XmNsliderSize, &span.sliderSize, nullptr);
    return span;
}

} // namespace

namespace {

// The item labelled label of the user menu titled title.
Widget menuItemLabelled(const std::string &title, const std::string &label)
{
    // Looks up the menu bar cascade by its title, then the item in that cascade's pulldown. It
    // returns nullptr if either step finds nothing.
    Widget cascade = buttonLabelled(menuBar, title);
    Widget pulldown = nullptr;
    if (cascade != nullptr)
        XtVaGetValues(cascade, XmNsubMenuId, &pulldown, nullptr);
    return pulldown != nullptr ? buttonLabelled(pulldown, label) : nullptr;
}

// Reads the file in binary mode. A file that cannot be opened gives "(none)", so a comparison
// fails with a readable value.
std::string contentsOf(const std::string &path)
{
    std::string text;
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "(none)";
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    fclose(file);
    return text;
}

} // namespace

// Packing onto an archive that exists and unpacking onto files of the same
// names keep the old ones as name.~1~, as Copy and Move do.
TEST_F(SampleConfigurationGuiTest, PackAndUnpackKeepWhatTheyWouldReplace)
{
    // Both items must be present, since the later presses do not check for nullptr.
    Widget pack = menuItemLabelled("File", "Pack into tar.gz");
    Widget unpack = menuItemLabelled("File", "Unpack to other panel");
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(unpack, nullptr);

    select("note.txt");
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "notes.tar.gz");
    pressButton(pack);
    const std::string archive = left + "/notes.tar.gz";
    ASSERT_TRUE(exists(archive));
    // A copy of the first archive, compared later with the kept .~1~ file.
    const std::string first = contentsOf(archive);

    dir.writeFile("left/note.txt", "the note as packed the second time\n");
    select("note.txt");
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "notes.tar.gz");
    pressButton(pack);
    // Packing again under the same name moves the first archive to .~1~ instead of overwriting it.
    EXPECT_EQ(contentsOf(archive + ".~1~"), first) << "the first archive is kept";
    EXPECT_NE(contentsOf(archive), first) << "the new archive holds the new note";
    EXPECT_GT(positionOf(leftListBox, "notes.tar.gz.~1~"), 0);

    dir.writeFile("right/note.txt", "the other panel's own note\n");
    select("notes.tar.gz");
    // Unpacking writes into the passive right panel. The right panel's own note.txt is kept as
    // note.txt.~1~.
    pressButton(unpack);
    EXPECT_EQ(contentsOf(right + "/note.txt"), "the note as packed the second time\n");
    EXPECT_EQ(contentsOf(right + "/note.txt.~1~"), "the other panel's own note\n");
    EXPECT_GT(positionOf(rightListBox, "note.txt.~1~"), 0) << "the other panel is read again";
}

namespace {

// The names in a directory, without "." and "..".
std::set<std::string> namesIn(const std::string &path)
{
    // Gives an empty set when the directory cannot be opened.
    std::set<std::string> names;
    DIR *dir = opendir(path.c_str());
    if (dir == nullptr)
        return names;
    for (struct dirent *entry = readdir(dir); entry != nullptr; entry = readdir(dir))
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names.insert(entry->d_name);
    closedir(dir);
    return names;
}

// Returns the names that are in names but not in others, the set difference used for "made" and
// "removed".
std::set<std::string> without(const std::set<std::string> &names, const std::set<std::string> &others)
{
    std::set<std::string> left;
    for (const std::string &name : names)
        if (others.count(name) == 0)
            left.insert(name);
    return left;
}

// Answers the next prompt with typed, noting its label.
void answerPromptLater(const std::string &typed, std::string *label)
{
    // Reads the prompt's label, joins any wrapped lines, types the answer into the text field and
    // presses OK.
    whenDialogShows("CDPrompt", [typed, label](Widget dialog) {
        *label = plainText(XmSelectionBoxGetChild(dialog, XmDIALOG_SELECTION_LABEL), XmNlabelString);
        // A label too wide for the dialog shows in lines: joined again.
        for (char &c : *label)
            if (c == '\n')
                c = ' ';
        XmTextSetString(XmSelectionBoxGetChild(dialog, XmDIALOG_TEXT), const_cast<char *>(typed.c_str()));
        pressButton(XmSelectionBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
    });
}

// Answers every "Execution Error" while it lives and counts them, so that a
// command that fails shows here instead of holding the test in its dialog.
class ErrorDialogs : public DialogPoller {
public:
    // Polls from construction until destruction, so it covers only the block it is declared in.
    // poll returns false on every call, whether or not it answered a dialog.
    ErrorDialogs() : DialogPoller("nothing: it answers error dialogs") { start(); }
    ~ErrorDialogs() override { stop(); }
    int seen = 0;

protected:
    bool poll() override
    {
        Widget dialog = showingDialog("CDError");
        if (dialog != nullptr) {
            seen++;
            pressButton(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
        }
        return false;
    }
};

} // namespace

// Every prompt for a name follows one rule and says it: the name as a command
// line writes it, in double quotes when it has blanks (as Rename's preset
// shows the old name). Each gives exactly one entry of that name.
TEST_F(SampleConfigurationGuiTest, NamePromptsTakeANameAsACommandLineWritesIt)
{
    // The wording that every name prompt's label must end with.
    const std::string rule = ", quoted if it has blanks:";
    struct Case {
        const char *command;
        const char *typed;
        const char *made;
    } cases[] = {
        {"Rename", "\"renamed note\"", "renamed note"},
        {"Rename", "plain", "plain"},
        {"Mkdir", "\"my docs\"", "my docs"},
        {"Mkdir", "\"say \\\"hi\\\" for $HOME\"", "say \"hi\" for $HOME"},
        {"Mkdir", "docs", "docs"},
        {"Pack", "\"my notes.tar.gz\"", "my notes.tar.gz"},
        {"Pack", "notes.tar.gz", "notes.tar.gz"},
    };
    Widget pack = menuItemLabelled("File", "Pack into tar.gz");
    ASSERT_NE(pack, nullptr);
    int renamed = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.typed);
        const bool rename = strcmp(c.command, "Rename") == 0;
        // Rename works on an entry of its own; Pack packs the note.
        const std::string old = "old-" + std::to_string(++renamed);
        if (rename)
            dir.writeFile("left/" + old, "renamed\n");
        ASSERT_EQ(leftListBox.cd(left.c_str()), 1);
        select(rename ? old.c_str() : "note.txt");
        const std::set<std::string> before = namesIn(left);

        std::string label;
        answerPromptLater(c.typed, &label);
        {
            // Covers only the press. A failed command's error dialog is counted and dismissed
            // instead of leaving the test waiting.
            ErrorDialogs errors;
            pressButton(rename || strcmp(c.command, "Mkdir") == 0 ? buttonLabelled(buttonsRowColumn, c.command)
                                                                   : pack);
            EXPECT_EQ(errors.seen, 0);
        }
        const std::set<std::string> after = namesIn(left);
        // Exactly one new entry, under the unquoted name. Only Rename must also remove an entry,
        // the old one.
        EXPECT_EQ(without(after, before), std::set<std::string>{c.made});
        EXPECT_EQ(without(before, after), rename ? std::set<std::string>{old} : std::set<std::string>{});
        EXPECT_GT(positionOf(leftListBox, c.made), 0) << "the panel is read again";
        ASSERT_GE(label.size(), rule.size());
        EXPECT_EQ(label.substr(label.size() - rule.size()), rule) << label;
    }
    // 1f 8b are the gzip magic bytes, so the archive packed under a quoted name with a blank is a
    // real gzip file.
    EXPECT_EQ(contentsOf(left + "/my notes.tar.gz").substr(0, 2), "\x1f\x8b") << "a gzip file";
}

// An empty name makes no archive: the first selected entry is never taken for
// the archive's name.
TEST_F(SampleConfigurationGuiTest, PackWithoutANameLeavesTheEntriesAlone)
{
    Widget pack = menuItemLabelled("File", "Pack into tar.gz");
    ASSERT_NE(pack, nullptr);
    dir.writeFile("left/second.txt", "second\n");
    ASSERT_EQ(leftListBox.cd(left.c_str()), 1);
    const std::string note = contentsOf(left + "/note.txt");
    XmListDeselectAllItems(leftListBox.listWidget);
    XmListSelectPos(leftListBox.listWidget, positionOf(leftListBox, "note.txt"), False);
    XmListSelectPos(leftListBox.listWidget, positionOf(leftListBox, "second.txt"), False);
    const std::set<std::string> before = namesIn(left);
    std::string label;
    // The empty answer must make tar fail once, with no new entry and the note left unchanged.
    answerPromptLater("", &label);
    {
        ErrorDialogs errors;
        pressButton(pack);
        EXPECT_EQ(errors.seen, 1) << "tar says it has no archive";
    }
    EXPECT_EQ(namesIn(left), before);
    EXPECT_EQ(contentsOf(left + "/note.txt"), note);
}

// The sample's formats give the name every column that the other columns
// leave at the first window size: the line fits its list whole, and one
// more column for the name would not. A directory whose name is cut still
// shows as one.
TEST_F(SampleConfigurationGuiTest, NamesTakeTheWidthTheOtherColumnsLeave)
{
    const std::string longName = "a directory whose name is longer than the column";
    dir.makeDir("left/" + longName);
    dir.makeDir("right/" + longName);
    Dimension width = 0, height = 0;
    XtVaGetValues(toplevel, XmNwidth, &width, XmNheight, &height, nullptr);
    // The width check depends on the first window size, so a different start size stops the test
    // here.
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 700);
    for (ListBox *panel : {&leftListBox, &rightListBox}) {
        const std::string format = panel->format;
        const std::string path = panel->path;
        SCOPED_TRACE(format);
        const std::string pattern = "({NameL}-";
        size_t at = format.find(pattern);
        ASSERT_NE(at, std::string::npos);
        size_t digits = at + pattern.size();
        // atoi reads the digits after "({NameL}-". For "({NameL}-30)" it gives 30, and the long
        // directory's line then starts with its first 29 characters followed by "/".
        int nameWidth = atoi(format.c_str() + digits);
        ASSERT_GT(nameWidth, 1);
        ASSERT_EQ(panel->cd(path.c_str()), 1);
        Span span = horizontalSpan(*panel);
        EXPECT_EQ(span.maximum, span.sliderSize) << "the line is wider than its list";

        int position = positionOf(*panel, longName.c_str());
        ASSERT_GT(position, 0);
        XmString *items = nullptr;
        XtVaGetValues(panel->listWidget, XmNitems, &items, nullptr);
        EXPECT_EQ(plainText(items[position - 1]).substr(0, (size_t) nameWidth),
                  longName.substr(0, (size_t) nameWidth - 1) + "/");

        // Rebuilds the format with the width one larger: "({NameL}-30)" becomes "({NameL}-31)".
        // Anything between the digits and ")" is dropped.
        std::string wider = format.substr(0, digits) + std::to_string(nameWidth + 1) +
                            format.substr(format.find(')', digits));
        panel->setStartup(wider.c_str(), path.c_str());
        ASSERT_EQ(panel->cd(path.c_str()), 1);
        span = horizontalSpan(*panel);
        EXPECT_LT(span.sliderSize, span.maximum) << "a wider name column would still fit: " << wider;
        // Restores the panel's own format and relists it, so later checks and tests see the
        // sample's layout.
        panel->setStartup(format.c_str(), path.c_str());
        ASSERT_EQ(panel->cd(path.c_str()), 1);
    }
}
