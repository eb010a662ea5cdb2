#include "dialogs/CDialog.h"

#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <cstring>

#include "shell/CompoundString.h"
#include "shell/EventLoop.h"
#include "shell/globals.h"
#include "util/CopyString.h"
#include "util/LineBreak.h"

namespace {

// data: the render table the label draws with.
int pixelWidth(const char *line, size_t length, void *data)
{
    char *copy = new char[length + 1];
    memcpy(copy, line, length);
    copy[length] = '\0';
    XmString string = makeCompoundString(copy);
    int width = (int) XmStringWidth(*static_cast<XmRenderTable *>(data), string);
    XmStringFree(string);
    delete[] copy;
    return width;
}

} // namespace

CDialog::CDialog(const char *title, const char *text)
    : dialog(nullptr), argCount(0), result(dialogOpen), messageText(copyString(text))
{
    message = makeCompoundString(text);
    XtSetArg(args[argCount], XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL);
    argCount++;
    XtSetArg(args[argCount], XmNmessageString, message);
    argCount++;
    XtSetArg(args[argCount], XmNwidth, 320);
    argCount++;
    XtSetArg(args[argCount], XmNtitle, title);
    argCount++;
}

CDialog::~CDialog()
{
    if (dialog != nullptr)
        XtDestroyWidget(dialog);
    XmStringFree(message);
    delete[] messageText;
}

int CDialog::run()
{
    processEvents(&result);
    return result;
}

void CDialog::show(XtCallbackProc okProc, XtCallbackProc cancelProc, XtCallbackProc helpProc)
{
    // Escape activates the Cancel button even when it is unmanaged, and the
    // box hides itself with its cancel callbacks: with OK alone, they count
    // as OK, as a close does, so that no loop waits for a hidden box.
    XtCallbackProc closeProc = cancelProc != nullptr ? cancelProc : okProc;
    XtAddCallback(dialog, XmNokCallback, okProc, (XtPointer) this);
    XtAddCallback(dialog, XmNcancelCallback, closeProc, (XtPointer) this);
    if (cancelProc == nullptr)
        XtUnmanageChild(XmMessageBoxGetChild(dialog, XmDIALOG_CANCEL_BUTTON));
    if (helpProc != nullptr)
        XtAddCallback(dialog, XmNhelpCallback, helpProc, (XtPointer) this);
    else
        XtUnmanageChild(XmMessageBoxGetChild(dialog, XmDIALOG_HELP_BUTTON));
    closeAs(closeProc);
    XtManageChild(dialog);
    fitMessage(XmMessageBoxGetChild(dialog, XmDIALOG_MESSAGE_LABEL),
               XmMessageBoxGetChild(dialog, XmDIALOG_SYMBOL_LABEL), XmNmessageString);
}

void CDialog::fitMessage(Widget label, Widget beside, const char *resource)
{
    Dimension width = 0, marginWidth = 0, marginLeft = 0, marginRight = 0, shadow = 0, highlight = 0;
    XmRenderTable renderTable = nullptr;
    XtVaGetValues(label, XmNwidth, &width, XmNmarginWidth, &marginWidth, XmNmarginLeft, &marginLeft,
                  XmNmarginRight, &marginRight, XmNshadowThickness, &shadow, XmNhighlightThickness, &highlight,
                  XmNrenderTable, &renderTable, nullptr);
    int room = (int) width - 2 * ((int) marginWidth + (int) shadow + (int) highlight) - (int) marginLeft -
               (int) marginRight;
    // A text too wide has squeezed the symbol beside it; broken into lines,
    // it gives the symbol back its own width.
    if (beside != nullptr && XtIsManaged(beside)) {
        Dimension squeezed = 0;
        XtVaGetValues(beside, XmNwidth, &squeezed, nullptr);
        XtWidgetGeometry preferred;
        XtQueryGeometry(beside, nullptr, &preferred);
        if ((preferred.request_mode & CWWidth) != 0 && preferred.width > squeezed)
            room -= (int) preferred.width - (int) squeezed;
    }
    if (messageText == nullptr || renderTable == nullptr || (int) XmStringWidth(renderTable, message) <= room)
        return;
    size_t size = 2 * strlen(messageText) + 1;
    char *lines = new char[size];
    breakIntoLines(messageText, lines, size, room, pixelWidth, &renderTable);
    XmString fitted = makeCompoundString(lines);
    delete[] lines;
    // Taller now, but no narrower: the box would shrink to the broken text.
    XtVaSetValues(dialog, XmNresizePolicy, XmRESIZE_GROW, resource, fitted, nullptr);
    XmStringFree(message);
    message = fitted;
}

void CDialog::closeAs(XtCallbackProc buttonProc)
{
    // A dialog shell unmaps itself on a close by default, which would leave
    // the result unset and the caller's loop waiting for a hidden dialog.
    Widget shell = XtParent(dialog);
    XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    Atom deleteWindow = XmInternAtom(XtDisplay(shell), (String) "WM_DELETE_WINDOW", False);
    XmAddWMProtocolCallback(shell, deleteWindow, buttonProc, (XtPointer) this);
}

void CDialog::okCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<CDialog *>(clientData)->result = dialogOk;
}

void CDialog::cancelCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<CDialog *>(clientData)->result = dialogCancel;
}
