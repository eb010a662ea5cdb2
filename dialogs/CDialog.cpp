#include "dialogs/CDialog.h"

#include <Xm/MessageB.h>
#include <Xm/Protocols.h>

#include "shell/CompoundString.h"
#include "shell/EventLoop.h"
#include "shell/globals.h"

CDialog::CDialog(const char *title, const char *messageText) : dialog(nullptr), argCount(0), result(dialogOpen)
{
    message = makeCompoundString(messageText);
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
}

int CDialog::run()
{
    processEvents(&result);
    return result;
}

void CDialog::show(XtCallbackProc okProc, XtCallbackProc cancelProc, XtCallbackProc helpProc)
{
    XtAddCallback(dialog, XmNokCallback, okProc, (XtPointer) this);
    if (cancelProc != nullptr)
        XtAddCallback(dialog, XmNcancelCallback, cancelProc, (XtPointer) this);
    else
        XtUnmanageChild(XmMessageBoxGetChild(dialog, XmDIALOG_CANCEL_BUTTON));
    if (helpProc != nullptr)
        XtAddCallback(dialog, XmNhelpCallback, helpProc, (XtPointer) this);
    else
        XtUnmanageChild(XmMessageBoxGetChild(dialog, XmDIALOG_HELP_BUTTON));
    closeAs(cancelProc != nullptr ? cancelProc : okProc);
    XtManageChild(dialog);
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
