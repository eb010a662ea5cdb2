#include "shell/Callbacks.h"

#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>
#include <Xm/AtomMgr.h>
#include <Xm/Transfer.h>
#include <cstdint>
#include <cstring>
#include <unistd.h>

#include "shell/Services.h"
#include "shell/globals.h"
#include "util/Log.h"

namespace {

int belongsTo(Widget widget, const ListBox *panel)
{
    return widget == panel->listWidget || widget == panel->dirText;
}

ListBox *panelOf(Widget widget)
{
    return belongsTo(widget, &leftListBox) ? &leftListBox : &rightListBox;
}

} // namespace

void commandCallback(Widget widget, XtPointer clientData, XtPointer callData)
{
    if (widget == activeListBox->listWidget) {
        XmListCallbackStruct *list = static_cast<XmListCallbackStruct *>(callData);
        // Item i of the list shows entry i - 1 of the panel.
        DirEntry *entry = activeListBox->get(list->item_position - 1);
        if (entry != nullptr)
            typeChecks.dispatch(entry);
    } else if (clientData != nullptr) {
        // A button, menu item or popup item; the passive list carries no entry.
        static_cast<CommandEntry *>(clientData)->execute(nullptr);
    }
    setStatus(nullptr);
}

void activateListBox(Widget widget, XtPointer, XtPointer)
{
    if (belongsTo(widget, activeListBox))
        return;
    setBusy(1);
    if (chdir(passiveListBox->path) == -1) {
        // " ." where the panel's own message has " !": both are the program's own.
        logPrintf("Unable to cd to <%s> .\n", passiveListBox->path);
        // The panel falls back to "/" and shows it, read as a change of
        // directory reads it: what it lists is where its path sends commands.
        // It stays passive; the next activation enters "/".
        strcpy(passiveListBox->path, "/");
        passiveListBox->setReread(1);
        passiveListBox->reread();
    } else {
        Pixel leftBackground, leftForeground, rightBackground, rightForeground;
        XtVaGetValues(leftListBox.info, XmNbackground, &leftBackground, XmNforeground, &leftForeground,
                      nullptr);
        XtVaGetValues(rightListBox.info, XmNbackground, &rightBackground, XmNforeground,
                      &rightForeground, nullptr);
        if (belongsTo(widget, &leftListBox)) {
            activeListBox = &leftListBox;
            passiveListBox = &rightListBox;
        } else {
            activeListBox = &rightListBox;
            passiveListBox = &leftListBox;
        }
        // The label colours are what tells the user which panel is active.
        XtVaSetValues(leftListBox.info, XmNbackground, rightBackground, XmNforeground, rightForeground,
                      nullptr);
        XtVaSetValues(rightListBox.info, XmNbackground, leftBackground, XmNforeground, leftForeground,
                      nullptr);
    }
    setBusy(0);
}

void directoryFieldCallback(Widget widget, XtPointer clientData, XtPointer callData)
{
    // Taken first: a panel that falls back to "/" shows "/" in its field too.
    char *typed = nullptr;
    XtVaGetValues(widget, XmNvalue, &typed, nullptr);
    activateListBox(widget, clientData, callData);
    if (activeListBox == panelOf(widget)) {
        setBusy(1);
        activeListBox->cd(typed != nullptr ? typed : "");
        setBusy(0);
    } else if (typed != nullptr) {
        // Its own directory could not be entered: it stays passive and the
        // text goes to no panel, but stays in the field, so that a second
        // Return, which enters "/", takes the panel where the user asked.
        XmTextSetString(widget, typed);
        XmTextSetInsertionPosition(widget, XmTextGetLastPosition(widget));
    }
    XtFree(typed);
    setStatus(nullptr);
}

void refuseOversizedTransfer(Widget widget, XtPointer, XtPointer callData)
{
    XmConvertCallbackStruct *convert = (XmConvertCallbackStruct *) callData;
    int lines = 0;
    if (convert->location_data == nullptr)
        XtVaGetValues(widget, XmNselectedItemCount, &lines, nullptr);
    else if ((long) (intptr_t) convert->location_data == -1)
        XtVaGetValues(widget, XmNitemCount, &lines, nullptr);
    if (lines <= maxTransferLines)
        return;
    convert->status = XmCONVERT_REFUSE;
    // Each transfer first asks which targets there are: report it once there.
    Display *display = XtDisplay(widget);
    if (convert->target == XmInternAtom(display, (String) "TARGETS", False) ||
        convert->target == XmInternAtom(display, (String) "_MOTIF_CLIPBOARD_TARGETS", False))
        logPrintf("Can't transfer %d lines: at most %d can be copied at once!\n", lines, (int) maxTransferLines);
}

void popupHandler(Widget, XtPointer, XEvent *event, Boolean *)
{
    if (viewForm != nullptr && XtIsManaged(viewForm))
        return;
    if (event->xbutton.button != Button3)
        return;
    XmMenuPosition(popupMenu, &event->xbutton);
    XtManageChild(popupMenu);
}
