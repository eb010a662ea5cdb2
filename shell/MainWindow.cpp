/*
 * Builds the main window's widget tree from the configured lists: a menu bar with the user's menus
 * and a Help cascade, a status label, two file panels side by side, a row of command buttons and a
 * read-only log pane. createMainWindow calls createMenuBar and createWorkArea, sets them as the
 * main window's areas, realizes and maps the toplevel, then adds the popup menu and puts keyboard
 * focus in the active panel's list. The widgets go into shared globals (mainWindow, menuBar,
 * statusLabel, panedWindow, buttonsRowColumn, logText, popupMenu) and into leftListBox and
 * rightListBox, so this must run before anything uses them.
 */
#include "shell/MainWindow.h"

#include <Xm/CascadeB.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/MainW.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/Text.h>

#include "shell/Callbacks.h"
#include "shell/CompoundString.h"
#include "shell/HelpWindow.h"
#include "shell/Services.h"
#include "shell/globals.h"

namespace {

// A push button for each entry of a list, in list order, each carrying its
// entry as client data.
void createEntryButtons(Widget parent, const char *name, CommandEntryList &entries)
{
    // Walks the list with first() and next(); when first() returns null, no button is made.
    for (CommandEntry *entry = entries.first(); entry != nullptr; entry = entries.next()) {
        XmString label = makeCompoundString(entry->name);
        Widget button = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent,
                                                XmNlabelString, label, nullptr);
        // The label can be freed at once: a Motif widget keeps its own copy of its XmNlabelString.
        XmStringFree(label);
        // The entry itself is the client data, so it must live as long as the button.
        XtAddCallback(button, XmNactivateCallback, commandCallback, (XtPointer) entry);
    }
}

// The etched frame with a panel's info label, at the top of its panel form.
Widget createInfoLabel(Widget panelForm, const char *name)
{
    // Only the top and sides are attached; the list attaches its top to this panel's label below
    // it.
    Widget frame = XtVaCreateManagedWidget("noname", xmFrameWidgetClass, panelForm,
                                           XmNtopAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_FORM,
                                           XmNrightAttachment, XmATTACH_FORM,
                                           XmNshadowType, XmSHADOW_ETCHED_OUT, nullptr);
    return XtVaCreateManagedWidget(name, xmLabelWidgetClass, frame, nullptr);
}

// A panel's path field, along the bottom of its panel form.
Widget createPathField(Widget panelForm, const char *name)
{
    Widget field = XtVaCreateManagedWidget(name, xmTextWidgetClass, panelForm,
                                           XmNbottomAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_FORM,
                                           XmNrightAttachment, XmATTACH_FORM, nullptr);
    // Both panels' fields share this callback, with no client data.
    XtAddCallback(field, XmNactivateCallback, directoryFieldCallback, nullptr);
    return field;
}

// A panel's list in its scrolled window, between the info label and the path field.
// The right panel puts its vertical bar on the left, so that both bars lie
// next to the sash; the left one keeps the toolkit's (and the resources') placement.
Widget createPanelList(Widget panelForm, const char *name, Widget info, Widget pathField,
                       bool barOnTheLeft)
{
    // Room for the six attachments plus the optional scroll bar placement.
    Arg args[7];
    Cardinal count = 0;
    XtSetArg(args[count], XmNtopAttachment, XmATTACH_WIDGET); count++;
    XtSetArg(args[count], XmNtopWidget, info); count++;
    XtSetArg(args[count], XmNbottomAttachment, XmATTACH_WIDGET); count++;
    XtSetArg(args[count], XmNbottomWidget, pathField); count++;
    XtSetArg(args[count], XmNleftAttachment, XmATTACH_FORM); count++;
    XtSetArg(args[count], XmNrightAttachment, XmATTACH_FORM); count++;
    if (barOnTheLeft) {
        // XmBOTTOM_LEFT puts the vertical bar on the left and the horizontal one at the bottom.
        XtSetArg(args[count], XmNscrollBarPlacement, XmBOTTOM_LEFT); count++;
    }
    Widget scrolled = XtCreateManagedWidget("scrollBar", xmScrolledWindowWidgetClass, panelForm,
                                            args, count);
    // XmSTATIC shows the bars even when nothing needs scrolling; XmCONSTANT keeps the list's width
    // from following its items.
    Widget list = XtVaCreateManagedWidget(name, xmListWidgetClass, scrolled,
                                          XmNscrollBarDisplayPolicy, XmSTATIC,
                                          XmNlistSizePolicy, XmCONSTANT,
                                          XmNvisibleItemCount, 50,
                                          XmNselectionPolicy, XmEXTENDED_SELECT,
                                          XmNmatchBehavior, XmQUICK_NAVIGATE, nullptr);
    // A double-click or Return on a list item runs commandCallback with null client data, where
    // the entry buttons pass their entry.
    XtAddCallback(list, XmNdefaultActionCallback, commandCallback, nullptr);
    XtAddCallback(list, XmNextendedSelectionCallback, activateListBox, nullptr);
    // A selection or drag transfer out of the list goes through refuseOversizedTransfer first.
    XtAddCallback(list, XmNconvertCallback, refuseOversizedTransfer, nullptr);
    return list;
}

} // namespace

void createMainWindow()
{
    mainWindow = XtVaCreateManagedWidget("main", xmMainWindowWidgetClass, toplevel, nullptr);
    menuBar = createMenuBar(mainWindow);
    Widget form = createWorkArea(mainWindow);
    XmMainWindowSetAreas(mainWindow, menuBar, nullptr, nullptr, nullptr, form);
    // The toplevel is realized before the popup menu is made and before traversal moves focus into
    // the list.
    XtRealizeWidget(toplevel);
    XMapWindow(display, XtWindow(toplevel));
    createPopupMenu();
    XmProcessTraversal(activeListBox->listWidget, XmTRAVERSE_CURRENT);
}

Widget createMenuBar(Widget parent)
{
    Widget bar = XmCreateMenuBar(parent, (String) "menuBar", nullptr, 0);
    XtManageChild(bar);
    for (int i = 0; i < userMenuCount; i++) {
        Widget pulldown = XmCreatePulldownMenu(bar, (String) "pullDownMenu", nullptr, 0);
        // A menu with no entries gets no cascade button, so it does not show in the bar.
        if (menus[i].entries.count() == 0)
            continue;
        createEntryButtons(pulldown, "menuItem", menus[i].entries);
        XmString title = makeCompoundString(menus[i].title);
        XtVaCreateManagedWidget("menuTitle", xmCascadeButtonWidgetClass, bar,
                                XmNsubMenuId, pulldown, XmNlabelString, title, nullptr);
        XmStringFree(title);
    }
    XmString helpLabel = makeCompoundString("Help");
    Widget help = XtVaCreateManagedWidget("helpMenu", xmCascadeButtonWidgetClass, bar,
                                          XmNlabelString, helpLabel, nullptr);
    XmStringFree(helpLabel);
    // The cascade has no pulldown: activating it opens the help window directly.
    XtAddCallback(help, XmNactivateCallback, showHelp, nullptr);
    // XmNmenuHelpWidget places Help at the bar's right end.
    XtVaSetValues(bar, XmNmenuHelpWidget, help, nullptr);
    return bar;
}

Widget createWorkArea(Widget parent)
{
    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, parent, nullptr);
    // Kept in workForm as well as returned to createMainWindow.
    workForm = form;
    // "nomane", "nomame" and "noname" are spelt so on purpose: X resources
    // address the containers by these names.
    Widget statusFrame = XtVaCreateManagedWidget("nomane", xmFrameWidgetClass, form,
                                                 XmNtopAttachment, XmATTACH_FORM,
                                                 XmNleftAttachment, XmATTACH_FORM,
                                                 XmNrightAttachment, XmATTACH_FORM,
                                                 XmNshadowType, XmSHADOW_OUT, nullptr);
    statusLabel = XtVaCreateManagedWidget("status", xmLabelWidgetClass, statusFrame, nullptr);
    // The outer paned window stacks the panels, the button row and the log pane from top to
    // bottom.
    panedWindow = XtVaCreateManagedWidget("nomame", xmPanedWindowWidgetClass, form,
                                          XmNtopAttachment, XmATTACH_WIDGET,
                                          XmNtopWidget, statusLabel,
                                          XmNbottomAttachment, XmATTACH_FORM,
                                          XmNleftAttachment, XmATTACH_FORM,
                                          XmNrightAttachment, XmATTACH_FORM,
                                          XmNsashIndent, 10, nullptr);
    // A horizontal paned window: its two forms become the left and right panels, with a sash
    // between them.
    Widget panels = XtVaCreateManagedWidget("noname", xmPanedWindowWidgetClass, panedWindow,
                                            XmNorientation, XmHORIZONTAL,
                                            XmNsashIndent, 10, nullptr);
    Widget leftForm = XtVaCreateManagedWidget("form", xmFormWidgetClass, panels, nullptr);
    Widget rightForm = XtVaCreateManagedWidget("form", xmFormWidgetClass, panels, nullptr);

    // Both info labels, both path fields, then both lists: each list is
    // attached below its panel's label and path field, so they come first.
    Widget infoLeft = createInfoLabel(leftForm, "fsInfoLeft");
    Widget infoRight = createInfoLabel(rightForm, "fsInfoRight");
    Widget dirLeft = createPathField(leftForm, "currentDirectoryLeft");
    Widget dirRight = createPathField(rightForm, "currentDirectoryRight");
    Widget listLeft = createPanelList(leftForm, "listBoxLeft", infoLeft, dirLeft, false);
    Widget listRight = createPanelList(rightForm, "listBoxRight", infoRight, dirRight, true);

    // The button row never shrinks below 62 pixels, and with XmNadjustLast off its last button is
    // not stretched to the row's end.
    buttonsRowColumn = XtVaCreateManagedWidget("buttonsRowColumn", xmRowColumnWidgetClass, panedWindow,
                                               XmNpaneMinimum, 62,
                                               XmNadjustLast, False,
                                               XmNorientation, XmHORIZONTAL, nullptr);
    createEntryButtons(buttonsRowColumn, "button", buttonEntries);

    Arg args[4];
    // The log pane keeps at least 80 pixels; it is multi-line and read-only, and auto-show keeps
    // the cursor position in view.
    XtSetArg(args[0], XmNpaneMinimum, 80);
    XtSetArg(args[1], XmNeditMode, XmMULTI_LINE_EDIT);
    XtSetArg(args[2], XmNautoShowCursorPosition, True);
    XtSetArg(args[3], XmNeditable, False);
    logText = XmCreateScrolledText(panedWindow, (String) "log", args, 4);
    XtManageChild(logText);
    // With logText now set, this puts in the text held before the pane existed: with a zero length
    // and held text present, the last line is still shorter than logLongLine, so appendLog adds
    // nothing and calls flushLog; with nothing held it returns at once.
    appendLog("");

    // Each panel object gets its path field, list and info label, in that argument order.
    leftListBox.setWidgets(dirLeft, listLeft, infoLeft);
    rightListBox.setWidgets(dirRight, listRight, infoRight);
    return form;
}

void createPopupMenu()
{
    popupMenu = XmCreatePopupMenu(toplevel, (String) "popup", nullptr, 0);
    // popupHandler receives every button press on the toplevel; False leaves out the non-maskable
    // events.
    XtAddEventHandler(toplevel, ButtonPressMask, False, popupHandler, nullptr);
    createEntryButtons(popupMenu, "popupButton", popupEntries);
}
