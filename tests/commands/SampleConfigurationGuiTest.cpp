#include <gtest/gtest.h>

#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "commands/ResourceFile.h"
#include "shell/Callbacks.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/EnvironmentGuard.h"
#include "support/GuiTestSupport.h"
#include "support/TempDir.h"
#include "support/TestData.h"

// The sample telvorc as a user meets it: its buttons, menus and popup, and
// what a double-click and a few buttons really do with the real commands.
namespace {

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

int positionOf(ListBox &panel, const char *name)
{
    for (int i = 0; i < panel.count(); i++)
        if (strcmp(panel.get(i)->name, name) == 0)
            return i + 1;
    return 0;
}

void doubleClick(ListBox &panel, const char *name)
{
    XmListCallbackStruct data;
    memset(&data, 0, sizeof data);
    data.reason = XmCR_DEFAULT_ACTION;
    data.item_position = positionOf(panel, name);
    commandCallback(panel.listWidget, nullptr, &data);
}

bool exists(const std::string &path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

class SampleConfigurationGuiTest : public testing::Test {
protected:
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

    void TearDown() override
    {
        if (viewShowing())
            closeViewCallback(nullptr, nullptr, nullptr);
        ASSERT_EQ(chdir("/"), 0);
    }

    void select(const char *name)
    {
        XmListDeselectAllItems(leftListBox.listWidget);
        XmListSelectPos(leftListBox.listWidget, positionOf(leftListBox, name), False);
    }

    TempDir dir;
    std::string left;
    std::string right;
};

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
    doubleClick(leftListBox, "sub");
    EXPECT_EQ(std::string(leftListBox.path), left + "/sub");

    ASSERT_EQ(leftListBox.cd(left.c_str()), 1);
    doubleClick(leftListBox, "note.txt");
    ASSERT_TRUE(viewShowing());
    EXPECT_NE(viewText().find("a note for the view"), std::string::npos);
}

TEST_F(SampleConfigurationGuiTest, DoubleClickRunsTheProgramItself)
{
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "");
    doubleClick(leftListBox, "ls");
    EXPECT_TRUE(runEventsUntil([this] { return exists(left + "/ran-here"); }));
}

TEST_F(SampleConfigurationGuiTest, CopyMkdirAndDeleteButtons)
{
    select("note.txt");
    pressButton(buttonLabelled(buttonsRowColumn, "Copy"));
    EXPECT_TRUE(exists(right + "/note.txt"));
    EXPECT_GT(positionOf(rightListBox, "note.txt"), 0) << "the other panel is read again";

    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "new dir");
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
    int both[] = {positionOf(leftListBox, "sub"), positionOf(leftListBox, "note.txt")};
    XmListDeselectAllItems(leftListBox.listWidget);
    XtVaSetValues(leftListBox.listWidget, XmNselectedPositions, both, XmNselectedPositionCount, 2, nullptr);
    std::string question;
    int seen = 0;
    readAndAnswerLater("CDQuestion", XmDIALOG_CANCEL_BUTTON, &question, &seen);
    pressButton(buttonLabelled(buttonsRowColumn, "Delete"));
    ASSERT_EQ(seen, 1);
    EXPECT_NE(question.find("\"note.txt\""), std::string::npos) << question;
    EXPECT_NE(question.find("\"sub\""), std::string::npos) << question;
    EXPECT_TRUE(exists(left + "/note.txt") && exists(left + "/sub")) << "Cancel deletes nothing";

    select("-dash");
    readAndAnswerLater("CDQuestion", XmDIALOG_OK_BUTTON, &question, &seen);
    pressButton(buttonLabelled(buttonsRowColumn, "Delete"));
    EXPECT_NE(question.find("\"./-dash\""), std::string::npos) << question;
    EXPECT_FALSE(exists(left + "/-dash"));
    EXPECT_TRUE(exists(left + "/note.txt"));
}

// Thirty names of 23 characters make a question far longer than 255
// characters: it shows its first part and ends in "...", and OK deletes all.
TEST_F(SampleConfigurationGuiTest, DeleteOfManyNamesEndsItsCutQuestionInAMark)
{
    std::vector<std::string> names;
    for (int i = 10; i < 40; i++) {
        names.push_back("entry-of-twentythree-" + std::to_string(i));
        ASSERT_EQ(names.back().size(), 23u);
        dir.writeFile("left/" + names.back(), "x\n");
    }
    ASSERT_EQ(leftListBox.cd(left.c_str()), 1);
    std::vector<int> positions;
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
    pressButton(buttonLabelled(buttonsRowColumn, "Move"));
    EXPECT_TRUE(exists(right + "/renamed note"));
    EXPECT_FALSE(exists(left + "/renamed note"));
    EXPECT_GT(positionOf(rightListBox, "renamed note"), 0);
    EXPECT_EQ(positionOf(leftListBox, "renamed note"), 0);

    XmListDeselectAllItems(leftListBox.listWidget);
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "su");
    pressButton(buttonLabelled(buttonsRowColumn, "Select word"));
    int *positions = nullptr;
    int count = 0;
    XtVaGetValues(leftListBox.listWidget, XmNselectedPositions, &positions, XmNselectedPositionCount, &count,
                  nullptr);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(positions[0], positionOf(leftListBox, "sub"));

    dir.writeFile("left/later", "x\n");
    dir.writeFile("right/later too", "x\n");
    pressButton(buttonLabelled(buttonsRowColumn, "Reread"));
    EXPECT_GT(positionOf(leftListBox, "later"), 0);
    EXPECT_GT(positionOf(rightListBox, "later too"), 0);
}

} // namespace
