/*
 * Builds the main window once, with three button entries, and checks its widget tree, the
 * resources set on each widget, the callbacks and client data on fields, lists, buttons and menu
 * items, the widgets kept in globals, the empty popup, the first focus, and a menu bar built from
 * the user menus. A create hook installed before the window exists records the visibleItemCount
 * that each widget is created with. `at` resolves paths such as "main/form/nomame" from toplevel
 * by walking childrenOf, which leaves out the toolkit's own sashes, separators and scroll bars, so
 * expected child lists name only the widgets the program made. resource reads a value of any size
 * into a long, so the tables can compare numbers, enums and widget pointers alike.
 */
#include <gtest/gtest.h>

#include <Xm/Xm.h>
#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/MainW.h>
#include <Xm/PanedW.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/Text.h>
#include <X11/IntrinsicP.h>
#include <X11/Shell.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shell/Callbacks.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/globals.h"
#include "support/GuiTestSupport.h"

namespace {

// The command function for entries that only fill buttons and menus; no test here runs it.
int doNothing(CommandContext *) { return 0; }

// The "visibleItemCount" each list was created with: the list recounts it
// whenever the layout resizes it, so it cannot be read back afterwards.
std::map<std::string, long> createdVisibleItems;

// Called by the display's create hook for every widget made. Only arguments passed at creation are
// seen, keyed by widget name, so a later widget of the same name replaces the earlier value.
void recordCreation(Widget, XtPointer, XtPointer callData)
{
    XtCreateHookDataRec *data = static_cast<XtCreateHookDataRec *>(callData);
    for (Cardinal i = 0; i < data->num_args; i++)
        if (strcmp(data->args[i].name, XmNvisibleItemCount) == 0)
            createdVisibleItems[XtName(data->widget)] = (long) data->args[i].value;
}

// The button row holds two entries of the same label and a third one; the
// popup has no entries.
void startWindow()
{
    // Any test may run first, so each one calls this; the window and its entries are made only on
    // the first call.
    if (mainWindow != nullptr)
        return;
    // The entries are inserted before the window is built, because its buttons are made from them.
    // Later tests expect get(0) to be the "first" entry and get(1) the "second", though "first" is
    // inserted last.
    buttonEntries.insert(new CommandEntry("Other", doNothing, 0, "", ""));
    buttonEntries.insert(new CommandEntry("Same", doNothing, 0, "second", ""));
    buttonEntries.insert(new CommandEntry("Same", doNothing, 0, "first", ""));
    startToolkitForTests();
    // The hook needs the display, so it is added after the toolkit starts, and before the window
    // is built so that the lists' creation is recorded.
    XtAddCallback(XtHooksOfDisplay(display), XtNcreateHook, recordCreation, nullptr);
    startMainWindowForTests();
}

// Children in creation order, without the toolkit's own sashes, separators
// and scroll bars.
std::vector<Widget> childrenOf(Widget parent)
{
    std::vector<Widget> result;
    // A widget that is not composite has no children resource; its child list is empty and
    // compares as "".
    if (!XtIsComposite(parent))
        return result;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; i++) {
        // Filtering by class name drops the sashes and separators that paned windows add and the
        // scroll bars that scrolled windows and lists add.
        std::string className = XtClass(children[i])->core_class.class_name;
        if (className == "XmSash" || className == "XmSeparatorGadget" || className == "XmScrollBar")
            continue;
        result.push_back(children[i]);
    }
    return result;
}

std::string namesOf(const std::vector<Widget> &widgets)
{
    std::string names;
    for (Widget widget : widgets)
        names += (names.empty() ? "" : " ") + std::string(XtName(widget));
    return names;
}

// A widget by its path of names from toplevel; "form#1" is the second child
// named "form". NULL when there is none.
Widget at(const std::string &path)
{
    Widget widget = toplevel;
    std::istringstream parts(path);
    std::string part;
    // For "form#1", wanted becomes 1 and part becomes "form": the first child named form turns
    // wanted to 0, and the second matches. When a name is not found, widget becomes NULL, which
    // ends the loop and is returned.
    while (widget != nullptr && std::getline(parts, part, '/')) {
        int wanted = 0;
        size_t hash = part.find('#');
        if (hash != std::string::npos) {
            // A text after '#' that is not a number gives 0, which is the first match.
            wanted = atoi(part.c_str() + hash + 1);
            part.erase(hash);
        }
        Widget found = nullptr;
        for (Widget child : childrenOf(widget))
            if (part == XtName(child) && wanted-- == 0) {
                found = child;
                break;
            }
        widget = found;
    }
    return widget;
}

// A resource of the widget (or a constraint its parent gives it) as a
// number, whatever its size.
long resource(Widget widget, const char *name)
{
    Cardinal size = 0;
    XtResourceList list = nullptr;
    Cardinal count = 0;
    // The widget's own class is searched first; if the name appears more than once, the last match
    // gives the size.
    XtGetResourceList(XtClass(widget), &list, &count);
    for (Cardinal i = 0; i < count; i++)
        if (strcmp(list[i].resource_name, name) == 0)
            size = list[i].resource_size;
    XtFree((char *) list);
    // Constraint resources, such as form attachments, belong to the parent's class and are looked
    // up only when the widget's class lacks the name. A size of 0 afterwards means the name was
    // found in neither list.
    if (size == 0 && XtParent(widget) != nullptr && XtIsConstraint(XtParent(widget))) {
        XtGetConstraintResourceList(XtClass(XtParent(widget)), &list, &count);
        for (Cardinal i = 0; i < count; i++)
            if (strcmp(list[i].resource_name, name) == 0)
                size = list[i].resource_size;
        XtFree((char *) list);
    }
    EXPECT_NE(size, 0u) << "no resource " << name << " on " << XtName(widget);
    union {
        char c;
        short s;
        int i;
        long l;
    } value;
    // The union is zeroed because XtVaGetValues writes only resource_size bytes, and the member of
    // that size is then read back.
    memset(&value, 0, sizeof value);
    XtVaGetValues(widget, name, &value, nullptr);
    switch (size) {
    // One byte is read unsigned, so Booleans and one-byte enums come back as the small
    // non-negative numbers the tables hold; larger sizes, such as widget pointers, fall through to
    // long.
    case 1:
        return (unsigned char) value.c;
    case 2:
        return value.s;
    case 4:
        return value.i;
    default:
        return value.l;
    }
}

// One widget to find: its path from toplevel, its class name, and the names of its own children in
// creation order.
struct Node {
    const char *path;
    const char *className;
    const char *children;
};

// Lets gtest name a failing parameter by its path.
std::ostream &operator<<(std::ostream &out, const Node &node) { return out << node.path; }

class MainWindowGuiTest_Tree : public ::testing::TestWithParam<Node> {};

TEST_P(MainWindowGuiTest_Tree, HasTheNamedWidgetInItsPlace)
{
    startWindow();
    const Node &node = GetParam();
    Widget widget = at(node.path);
    ASSERT_NE(widget, nullptr) << node.path;
    EXPECT_STREQ(XtClass(widget)->core_class.class_name, node.className) << node.path;
    EXPECT_TRUE(XtIsManaged(widget)) << node.path;
    EXPECT_EQ(namesOf(childrenOf(widget)), node.children) << node.path;
}

// The horizontal paned window holding the two directory panels, inside the vertical paned window;
// the names are the program's own.
#define PANELS "main/form/nomame/noname"

// Children of one name, such as "form form" or "button button button", are told apart in paths by
// "#n".
const Node tree[] = {
    {"main", "XmMainWindow", "menuBar form"},
    {"main/menuBar", "XmRowColumn", "helpMenu"},
    {"main/menuBar/helpMenu", "XmCascadeButton", ""},
    {"main/form", "XmForm", "nomane nomame"},
    {"main/form/nomane", "XmFrame", "status"},
    {"main/form/nomane/status", "XmLabel", ""},
    {"main/form/nomame", "XmPanedWindow", "noname buttonsRowColumn logSW"},
    {PANELS, "XmPanedWindow", "form form"},
    {PANELS "/form#0", "XmForm", "noname currentDirectoryLeft scrollBar"},
    {PANELS "/form#0/noname", "XmFrame", "fsInfoLeft"},
    {PANELS "/form#0/noname/fsInfoLeft", "XmLabel", ""},
    {PANELS "/form#0/currentDirectoryLeft", "XmText", ""},
    {PANELS "/form#0/scrollBar", "XmScrolledWindow", "listBoxLeft"},
    {PANELS "/form#0/scrollBar/listBoxLeft", "XmList", ""},
    {PANELS "/form#1", "XmForm", "noname currentDirectoryRight scrollBar"},
    {PANELS "/form#1/noname", "XmFrame", "fsInfoRight"},
    {PANELS "/form#1/noname/fsInfoRight", "XmLabel", ""},
    {PANELS "/form#1/currentDirectoryRight", "XmText", ""},
    {PANELS "/form#1/scrollBar", "XmScrolledWindow", "listBoxRight"},
    {PANELS "/form#1/scrollBar/listBoxRight", "XmList", ""},
    {"main/form/nomame/buttonsRowColumn", "XmRowColumn", "button button button"},
    {"main/form/nomame/logSW", "XmScrolledWindow", "log"},
    {"main/form/nomame/logSW/log", "XmText", ""},
};

INSTANTIATE_TEST_SUITE_P(MainWindowGuiTest, MainWindowGuiTest_Tree, ::testing::ValuesIn(tree));

struct Setting {
    const char *path;
    const char *resource;
    long value;
    const char *widgetPath;  // when set, the value is this widget
};

std::ostream &operator<<(std::ostream &out, const Setting &setting)
{
    return out << setting.path << " " << setting.resource;
}

class MainWindowGuiTest_Resources : public ::testing::TestWithParam<Setting> {};

TEST_P(MainWindowGuiTest_Resources, ReadBackAsSet)
{
    startWindow();
    const Setting &setting = GetParam();
    Widget widget = at(setting.path);
    ASSERT_NE(widget, nullptr) << setting.path;
    long expected = setting.value;
    // A widget-valued resource holds a pointer that exists only at run time, so the expected value
    // comes from resolving widgetPath.
    if (setting.widgetPath != nullptr) {
        Widget target = at(setting.widgetPath);
        ASSERT_NE(target, nullptr) << setting.widgetPath;
        expected = (long) target;
    }
    EXPECT_EQ(resource(widget, setting.resource), expected) << setting.path << " " << setting.resource;
}

// Rows with 0 and a widgetPath expect that widget; the command window row expects no widget at
// all.
const Setting settings[] = {
    {"main", XmNmenuBar, 0, "main/menuBar"},
    {"main", XmNworkWindow, 0, "main/form"},
    {"main", XmNcommandWindow, 0, nullptr},
    {"main/form/nomane", XmNtopAttachment, XmATTACH_FORM, nullptr},
    {"main/form/nomane", XmNleftAttachment, XmATTACH_FORM, nullptr},
    {"main/form/nomane", XmNrightAttachment, XmATTACH_FORM, nullptr},
    {"main/form/nomane", XmNbottomAttachment, XmATTACH_NONE, nullptr},
    {"main/form/nomane", XmNshadowType, XmSHADOW_OUT, nullptr},
    // Attached to the status label, which the form resolves to its frame.
    {"main/form/nomame", XmNtopAttachment, XmATTACH_WIDGET, nullptr},
    {"main/form/nomame", XmNtopWidget, 0, "main/form/nomane"},
    {"main/form/nomame", XmNbottomAttachment, XmATTACH_FORM, nullptr},
    {"main/form/nomame", XmNleftAttachment, XmATTACH_FORM, nullptr},
    {"main/form/nomame", XmNrightAttachment, XmATTACH_FORM, nullptr},
    {"main/form/nomame", XmNsashIndent, 10, nullptr},
    {"main/form/nomame", XmNorientation, XmVERTICAL, nullptr},
    {PANELS, XmNorientation, XmHORIZONTAL, nullptr},
    {PANELS, XmNsashIndent, 10, nullptr},
    {PANELS "/form#0/noname", XmNtopAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#0/noname", XmNleftAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#0/noname", XmNrightAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#0/noname", XmNshadowType, XmSHADOW_ETCHED_OUT, nullptr},
    {PANELS "/form#1/noname", XmNtopAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#1/noname", XmNleftAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#1/noname", XmNrightAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#1/noname", XmNshadowType, XmSHADOW_ETCHED_OUT, nullptr},
    {PANELS "/form#0/currentDirectoryLeft", XmNtopAttachment, XmATTACH_NONE, nullptr},
    {PANELS "/form#0/currentDirectoryLeft", XmNbottomAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#0/currentDirectoryLeft", XmNleftAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#0/currentDirectoryLeft", XmNrightAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#1/currentDirectoryRight", XmNbottomAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#1/currentDirectoryRight", XmNleftAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#1/currentDirectoryRight", XmNrightAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#0/scrollBar", XmNtopAttachment, XmATTACH_WIDGET, nullptr},
    {PANELS "/form#0/scrollBar", XmNtopWidget, 0, PANELS "/form#0/noname"},
    {PANELS "/form#0/scrollBar", XmNbottomAttachment, XmATTACH_WIDGET, nullptr},
    {PANELS "/form#0/scrollBar", XmNbottomWidget, 0, PANELS "/form#0/currentDirectoryLeft"},
    {PANELS "/form#0/scrollBar", XmNleftAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#0/scrollBar", XmNrightAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#0/scrollBar", XmNscrollBarPlacement, XmBOTTOM_RIGHT, nullptr},
    {PANELS "/form#1/scrollBar", XmNtopAttachment, XmATTACH_WIDGET, nullptr},
    {PANELS "/form#1/scrollBar", XmNtopWidget, 0, PANELS "/form#1/noname"},
    {PANELS "/form#1/scrollBar", XmNbottomAttachment, XmATTACH_WIDGET, nullptr},
    {PANELS "/form#1/scrollBar", XmNbottomWidget, 0, PANELS "/form#1/currentDirectoryRight"},
    {PANELS "/form#1/scrollBar", XmNleftAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#1/scrollBar", XmNrightAttachment, XmATTACH_FORM, nullptr},
    {PANELS "/form#1/scrollBar", XmNscrollBarPlacement, XmBOTTOM_LEFT, nullptr},
    {PANELS "/form#0/scrollBar/listBoxLeft", XmNscrollBarDisplayPolicy, XmSTATIC, nullptr},
    {PANELS "/form#0/scrollBar/listBoxLeft", XmNlistSizePolicy, XmCONSTANT, nullptr},
    {PANELS "/form#0/scrollBar/listBoxLeft", XmNselectionPolicy, XmEXTENDED_SELECT, nullptr},
    {PANELS "/form#0/scrollBar/listBoxLeft", XmNmatchBehavior, XmQUICK_NAVIGATE, nullptr},
    {PANELS "/form#1/scrollBar/listBoxRight", XmNscrollBarDisplayPolicy, XmSTATIC, nullptr},
    {PANELS "/form#1/scrollBar/listBoxRight", XmNlistSizePolicy, XmCONSTANT, nullptr},
    {PANELS "/form#1/scrollBar/listBoxRight", XmNselectionPolicy, XmEXTENDED_SELECT, nullptr},
    {PANELS "/form#1/scrollBar/listBoxRight", XmNmatchBehavior, XmQUICK_NAVIGATE, nullptr},
    {"main/form/nomame/buttonsRowColumn", XmNpaneMinimum, 62, nullptr},
    {"main/form/nomame/buttonsRowColumn", XmNadjustLast, False, nullptr},
    {"main/form/nomame/buttonsRowColumn", XmNorientation, XmHORIZONTAL, nullptr},
    {"main/form/nomame/logSW", XmNpaneMinimum, 80, nullptr},
    {"main/form/nomame/logSW/log", XmNeditMode, XmMULTI_LINE_EDIT, nullptr},
    {"main/form/nomame/logSW/log", XmNautoShowCursorPosition, True, nullptr},
    {"main/form/nomame/logSW/log", XmNeditable, False, nullptr},
    {"main/menuBar", XmNmenuHelpWidget, 0, "main/menuBar/helpMenu"},
};

INSTANTIATE_TEST_SUITE_P(MainWindowGuiTest, MainWindowGuiTest_Resources, ::testing::ValuesIn(settings));

// The first callback on a widget's list, with its client data.
XtCallbackRec firstCallback(Widget widget, const char *list)
{
    XtCallbackList callbacks = nullptr;
    XtVaGetValues(widget, list, &callbacks, nullptr);
    XtCallbackRec none = {nullptr, nullptr};
    return callbacks != nullptr ? callbacks[0] : none;
}

TEST(MainWindowGuiTest, ListsAreCreatedForFiftyVisibleItems)
{
    // operator[] yields 0 for a name never recorded, so a list created without the argument fails
    // with 0.
    startWindow();
    EXPECT_EQ(createdVisibleItems["listBoxLeft"], 50);
    EXPECT_EQ(createdVisibleItems["listBoxRight"], 50);
}

TEST(MainWindowGuiTest, RoutesTheCallbacks)
{
    startWindow();
    struct Route {
        const char *path;
        const char *list;
        XtCallbackProc callback;
    } routes[] = {
        {PANELS "/form#0/currentDirectoryLeft", XmNactivateCallback, directoryFieldCallback},
        {PANELS "/form#1/currentDirectoryRight", XmNactivateCallback, directoryFieldCallback},
        {PANELS "/form#0/scrollBar/listBoxLeft", XmNdefaultActionCallback, commandCallback},
        {PANELS "/form#0/scrollBar/listBoxLeft", XmNextendedSelectionCallback, activateListBox},
        {PANELS "/form#1/scrollBar/listBoxRight", XmNdefaultActionCallback, commandCallback},
        {PANELS "/form#1/scrollBar/listBoxRight", XmNextendedSelectionCallback, activateListBox},
        {"main/menuBar/helpMenu", XmNactivateCallback, showHelp},
    };
    // Each route must have the named function first on its list, with no client data.
    for (const Route &route : routes) {
        XtCallbackRec first = firstCallback(at(route.path), route.list);
        EXPECT_EQ(first.callback, route.callback) << route.path << " " << route.list;
        EXPECT_EQ(first.closure, nullptr) << route.path << " " << route.list;
    }
}

TEST(MainWindowGuiTest, ButtonsCarryTheirEntriesInListOrder)
{
    startWindow();
    // There is one button for each entry, in the entries' list order, and each button's client
    // data is its own entry, which commandCallback receives.
    std::vector<Widget> buttons = childrenOf(buttonsRowColumn);
    ASSERT_EQ((int) buttons.size(), buttonEntries.count());
    for (size_t i = 0; i < buttons.size(); i++) {
        CommandEntry *entry = buttonEntries.get((int) i);
        EXPECT_STREQ(XtName(buttons[i]), "button");
        EXPECT_EQ(plainText(buttons[i], XmNlabelString), entry->name);
        XtCallbackRec first = firstCallback(buttons[i], XmNactivateCallback);
        EXPECT_EQ(first.callback, commandCallback);
        EXPECT_EQ(first.closure, (XtPointer) entry) << "button " << i;
    }
    // The two buttons of the same label carry two different entries.
    EXPECT_STREQ(buttonEntries.get(0)->commandLine, "first");
    EXPECT_STREQ(buttonEntries.get(1)->commandLine, "second");
}

TEST(MainWindowGuiTest, StoresTheWidgetsOthersUse)
{
    startWindow();
    EXPECT_EQ(mainWindow, at("main"));
    EXPECT_EQ(menuBar, at("main/menuBar"));
    EXPECT_EQ(workForm, at("main/form"));
    EXPECT_EQ(statusLabel, at("main/form/nomane/status"));
    EXPECT_EQ(panedWindow, at("main/form/nomame"));
    EXPECT_EQ(buttonsRowColumn, at("main/form/nomame/buttonsRowColumn"));
    EXPECT_EQ(logText, at("main/form/nomame/logSW/log"));
    EXPECT_EQ(leftListBox.listWidget, at(PANELS "/form#0/scrollBar/listBoxLeft"));
    EXPECT_EQ(leftListBox.info, at(PANELS "/form#0/noname/fsInfoLeft"));
    EXPECT_EQ(leftListBox.dirText, at(PANELS "/form#0/currentDirectoryLeft"));
    EXPECT_EQ(rightListBox.listWidget, at(PANELS "/form#1/scrollBar/listBoxRight"));
    EXPECT_EQ(rightListBox.info, at(PANELS "/form#1/noname/fsInfoRight"));
    EXPECT_EQ(rightListBox.dirText, at(PANELS "/form#1/currentDirectoryRight"));
    // The window must also be realized, not only created.
    EXPECT_TRUE(XtIsRealized(toplevel));
}

TEST(MainWindowGuiTest, PopupExistsWithoutEntries)
{
    startWindow();
    ASSERT_NE(popupMenu, nullptr);
    EXPECT_STREQ(XtName(popupMenu), "popup");
    // rowColumnType is read through its resource size, as the table values are.
    EXPECT_EQ(resource(popupMenu, XmNrowColumnType), XmMENU_POPUP);
    EXPECT_TRUE(childrenOf(popupMenu).empty());
}

TEST(MainWindowGuiTest, FocusStartsInTheLeftList)
{
    startWindow();
    // Focus is assigned while events are processed, so events run until the left list has it, for
    // at most 2000.
    runEventsUntil([] { return XmGetFocusWidget(mainWindow) == leftListBox.listWidget; }, 2000);
    EXPECT_EQ(XmGetFocusWidget(mainWindow), leftListBox.listWidget);
}

// One configured user menu: its number, its title record (NULL: none) and
// its items in list order.
struct MenuSpec {
    int number;
    const char *title;
    std::vector<const char *> items;
};

struct MenuCase {
    const char *title;
    std::vector<MenuSpec> menus;
    // Each cascade, left to right, as "title: item, item".
    std::vector<std::string> cascades;
};

std::ostream &operator<<(std::ostream &out, const MenuCase &c) { return out << c.title; }

class MainWindowGuiTest_MenuBar : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MainWindowGuiTest_MenuBar, ShowsACascadePerMenuWithItems)
{
    startWindow();
    const MenuCase &c = GetParam();
    for (const MenuSpec &spec : c.menus) {
        // Each spec fills the menu with its number. A NULL title leaves the title the cleanup
        // below restores. Items are inserted last to first, and the expected labels show them in
        // the order written.
        UserMenu &menu = menus[spec.number];
        if (spec.title != nullptr)
            snprintf(menu.title, sizeof menu.title, "%s", spec.title);
        for (auto item = spec.items.rbegin(); item != spec.items.rend(); ++item)
            menu.entries.insert(new CommandEntry(*item, doNothing, 0, "", ""));
    }

    // A separate shell and main window host the bar, so createMenuBar builds a fresh one without
    // touching the real main window.
    Widget shell = XtVaAppCreateShell("menuTest", "Telvo", topLevelShellWidgetClass, display, nullptr);
    Widget host = XtVaCreateManagedWidget("host", xmMainWindowWidgetClass, shell, nullptr);
    Widget bar = createMenuBar(host);

    std::vector<std::string> cascades;
    Widget help = nullptr;
    for (Widget cascade : childrenOf(bar)) {
        std::string text = plainText(cascade, XmNlabelString) + ":";
        Widget pulldown = nullptr;
        XtVaGetValues(cascade, XmNsubMenuId, &pulldown, nullptr);
        // The help cascade is recognised by its name and has no pulldown of its own.
        if (strcmp(XtName(cascade), "helpMenu") == 0) {
            help = cascade;
            EXPECT_EQ(pulldown, nullptr);
        } else {
            EXPECT_STREQ(XtName(cascade), "menuTitle");
            EXPECT_TRUE(XtIsManaged(cascade));
            ASSERT_NE(pulldown, nullptr);
            // The items carry their entries, in the menu's list order.
            int menuNumber = -1;
            std::vector<Widget> items = childrenOf(pulldown);
            // The menu a cascade shows is found by matching its first item's client data against
            // the first entry of each of the 16 menus.
            for (int i = 0; i < 16; i++)
                if (menus[i].entries.count() > 0 &&
                    firstCallback(items[0], XmNactivateCallback).closure == menus[i].entries.get(0))
                    menuNumber = i;
            ASSERT_GE(menuNumber, 0) << text;
            for (size_t i = 0; i < items.size(); i++) {
                EXPECT_STREQ(XtName(items[i]), "menuItem");
                XtCallbackRec first = firstCallback(items[i], XmNactivateCallback);
                EXPECT_EQ(first.callback, commandCallback);
                EXPECT_EQ(first.closure, (XtPointer) menus[menuNumber].entries.get((int) i));
                text += (i == 0 ? " " : ", ") + plainText(items[i], XmNlabelString);
            }
        }
        cascades.push_back(text);
    }
    // Comparing whole vectors also checks the order. In "AscendingMenuNumber", menus 14, 2, 5 and
    // 9 are configured; 5 has no items and gets no cascade, the others appear as 2, 9, 14, and
    // Help comes last.
    EXPECT_EQ(cascades, c.cascades);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(childrenOf(bar).back(), help);
    EXPECT_EQ(resource(bar, XmNmenuHelpWidget), (long) help);
    // A pulldown is made for every menu, with items or not.
    int pulldowns = 0;
    // Pulldowns are found through the bar's popup shells. The count is 16, one per menu, even for
    // menus with no items and no cascade.
    for (Cardinal i = 0; i < bar->core.num_popups; i++)
        for (Widget menu : childrenOf(bar->core.popup_list[i]))
            pulldowns += strcmp(XtName(menu), "pullDownMenu") == 0 ? 1 : 0;
    EXPECT_EQ(pulldowns, 16);

    // The shell is destroyed and every menu is emptied and given its default title back, so the
    // next case starts from no configured menus.
    XtDestroyWidget(shell);
    for (UserMenu &menu : menus) {
        menu.entries.clear();
        strcpy(menu.title, "<No Title defined>");
    }
}

// "SameLabelTwice" keeps both items of one label, told apart by their entries; "FirstAndLastMenu"
// covers menu numbers 0 and 15.
const MenuCase menuCases[] = {
    {"NoMenuWithItemsShowsOnlyHelp", {{4, "Tools", {}}}, {"Help:"}},
    {"ItemsWithoutTitle", {{3, nullptr, {"Edit", "View"}}}, {"<No Title defined>: Edit, View", "Help:"}},
    {"AscendingMenuNumber",
     {{14, "Last", {"x"}}, {2, "First", {"y", "z"}}, {5, "Empty", {}}, {9, "Middle", {"w"}}},
     {"First: y, z", "Middle: w", "Last: x", "Help:"}},
    {"SameLabelTwice", {{0, "Menu", {"Same", "Same"}}}, {"Menu: Same, Same", "Help:"}},
    {"FirstAndLastMenu", {{15, "Fifteen", {"b"}}, {0, "Zero", {"a"}}}, {"Zero: a", "Fifteen: b", "Help:"}},
};

// Each case is named by its title, so every title must be a valid test name.
INSTANTIATE_TEST_SUITE_P(MainWindowGuiTest, MainWindowGuiTest_MenuBar, ::testing::ValuesIn(menuCases),
                         [](const ::testing::TestParamInfo<MenuCase> &info) { return info.param.title; });

} // namespace
