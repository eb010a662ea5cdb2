#include "dialogs/CDInformation.h"

#include <Xm/MessageB.h>

#include "shell/globals.h"

CDInformation::CDInformation(const char *title, const char *messageText) : CDialog(title, messageText)
{
    // The later width wins: the information dialog takes its natural width.
    XtSetArg(args[argCount], XmNwidth, 0);
    argCount++;
    dialog = XmCreateInformationDialog(toplevel, (String) "CDInformation", args, (Cardinal) argCount);
    show(CDialog::okCallback, nullptr, nullptr);
}
