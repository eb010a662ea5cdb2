#include "dialogs/CDialog.h"

#include "shell/CompoundString.h"

CDialog::CDialog(const char *, const char *messageText) : dialog(nullptr), argCount(0), result(0)
{
    message = makeCompoundString(messageText);
}

CDialog::~CDialog()
{
    XmStringFree(message);
}

int CDialog::run() { return 1; }
void CDialog::show(XtCallbackProc, XtCallbackProc, XtCallbackProc) {}

void CDialog::okCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<CDialog *>(clientData)->result = 1;
}

void CDialog::cancelCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<CDialog *>(clientData)->result = 2;
}
