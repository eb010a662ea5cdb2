/*
 * Creates the Motif error dialog under toplevel with the arguments CDialog collected, then shows
 * it at once.
 */
#include "dialogs/CDError.h"

#include <Xm/MessageB.h>

#include "shell/globals.h"

CDError::CDError(const char *title, const char *messageText) : CDialog(title, messageText)
{
    dialog = XmCreateErrorDialog(toplevel, (String) "CDError", args, (Cardinal) argCount);
    show(CDialog::okCallback, nullptr, nullptr);
}
