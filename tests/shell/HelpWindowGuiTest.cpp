/*
 * Checks the help window that showHelp opens as a popup of toplevel: its title and size, its
 * read-only text, its starting cursor and focus, its Close button, and where it is placed.
 * helpShells finds the open windows by name, and TearDown destroys whatever a test left open, so
 * each test starts with none. Before opening help, each placement case moves and resizes toplevel
 * and lets events run, because the expected position is computed from the main window's geometry.
 */
#include <gtest/gtest.h>

#include <X11/IntrinsicP.h>
#include <Xm/Text.h>
#include <string>
#include <vector>

#include "shell/HelpWindow.h"
#include "shell/globals.h"
#include "support/DialogTestSupport.h"
#include "support/GuiTestSupport.h"

namespace {

// The open help windows: popup shells of toplevel named "helpMain".
std::vector<Widget> helpShells()
{
    std::vector<Widget> shells;
    for (Cardinal i = 0; i < toplevel->core.num_popups; i++) {
        Widget popup = toplevel->core.popup_list[i];
        // A destroyed widget can stay on the popup list until the current dispatch ends, so shells
        // already being destroyed are skipped; otherwise a window just closed would still be
        // counted.
        if (std::string(XtName(popup)) == "helpMain" && !popup->core.being_destroyed)
            shells.push_back(popup);
    }
    return shells;
}

std::string allRows()
{
    std::string text;
    // helpLines ends with NULL, and every row carries its own newline, so joining the rows gives
    // exactly what the text widget should hold.
    for (int row = 0; helpLines[row] != nullptr; row++)
        text += helpLines[row];
    return text;
}

class HelpWindowGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }
    // Leftover windows are destroyed so that the next test's count of help shells starts at zero.
    void TearDown() override
    {
        for (Widget shell : helpShells())
            XtDestroyWidget(shell);
    }
};

TEST_F(HelpWindowGuiTest, ShowsTheWholeTextReadOnlyFromTheTop)
{
    showHelp(nullptr, nullptr, nullptr);
    std::vector<Widget> shells = helpShells();
    ASSERT_EQ(shells.size(), 1u);
    Widget shell = shells[0];
    char *title = nullptr;
    Dimension width = 0;
    Dimension height = 0;
    XtVaGetValues(shell, XmNtitle, &title, XmNwidth, &width, XmNheight, &height, nullptr);
    EXPECT_STREQ(title, "Help");
    EXPECT_EQ(width, 700);
    EXPECT_EQ(height, 500);

    Widget text = XtNameToWidget(shell, "*helpText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(textOf(text), allRows());
    Boolean editable = True;
    XtVaGetValues(text, XmNeditable, &editable, nullptr);
    EXPECT_FALSE(editable);
    // The predicate never holds, so this only lets events run for the given time, letting the
    // window map and take focus before cursor and focus are read.
    runEventsUntil([] { return false; }, 50);
    EXPECT_EQ(XmTextGetInsertionPosition(text), 0);
    EXPECT_EQ(XmTextGetTopCharacter(text), 0);
    EXPECT_EQ(XmGetFocusWidget(shell), text);

    Widget close = XtNameToWidget(shell, "*helpClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(plainText(close, XmNlabelString), "Close");
}

TEST_F(HelpWindowGuiTest, TwoWindowsOpenAndCloseIndependently)
{
    showHelp(nullptr, nullptr, nullptr);
    showHelp(nullptr, nullptr, nullptr);
    std::vector<Widget> shells = helpShells();
    ASSERT_EQ(shells.size(), 2u);

    // Close is pressed from inside a dispatch, as a click would be; only the first window goes,
    // and the second is left.
    runInDispatch([&] { pressButton(XtNameToWidget(shells[0], "*helpClose")); });
    std::vector<Widget> left = helpShells();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], shells[1]);

    // Popped down some other way, the window goes as well.
    runInDispatch([&] { XtPopdown(left[0]); });
    EXPECT_TRUE(helpShells().empty());
}

struct Placement {
    Position mainX, mainY;
    Dimension mainWidth, mainHeight;
    Position helpX, helpY;
};

class HelpWindowGuiTest_Placement : public ::testing::TestWithParam<Placement> {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }
};

// The help shell is 700 by 500, so its corner is the main window's corner plus half its size,
// minus 350 and 250: for main 101,51 at 803x699, x = 101 + 401 - 350 = 152 and y = 51 + 349 - 250
// = 150.
TEST_P(HelpWindowGuiTest_Placement, CentresOnTheMainWindow)
{
    const Placement &p = GetParam();
    XtVaSetValues(toplevel, XmNx, p.mainX, XmNy, p.mainY, XmNwidth, p.mainWidth, XmNheight, p.mainHeight,
                  nullptr);
    runEventsUntil([] { return false; }, 50);
    Position x = 0;
    Position y = 0;
    Dimension width = 0;
    Dimension height = 0;
    XtVaGetValues(toplevel, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
    // These asserts catch a geometry request that was not honoured; otherwise the expected corner
    // would be worked out from a different window.
    ASSERT_EQ(x, p.mainX);
    ASSERT_EQ(y, p.mainY);
    ASSERT_EQ(width, p.mainWidth);
    ASSERT_EQ(height, p.mainHeight);

    showHelp(nullptr, nullptr, nullptr);
    std::vector<Widget> shells = helpShells();
    ASSERT_EQ(shells.size(), 1u);
    XtVaGetValues(shells[0], XmNx, &x, XmNy, &y, nullptr);
    EXPECT_EQ(x, p.helpX);
    EXPECT_EQ(y, p.helpY);
    XtDestroyWidget(shells[0]);
}

INSTANTIATE_TEST_SUITE_P(Geometries, HelpWindowGuiTest_Placement,
                         ::testing::Values(Placement{100, 50, 800, 700, 150, 150},
                                           // An odd size halves rounding down.
                                           Placement{100, 50, 801, 701, 150, 150},
                                           Placement{101, 51, 803, 699, 152, 150},
                                           // Left of and above the screen: handed on as computed.
                                           Placement{0, 0, 600, 400, -50, -50}));

} // namespace
