/*
 * Creates a Motif warning box from the base's prepared arguments, shown with OK alone, so a close
 * counts as OK.
 */
#include "dialogs/CDWarning.h"

#include <Xm/MessageB.h>

#include "shell/globals.h"

CDWarning::CDWarning(const char *title, const char *messageText) : CDialog(title, messageText)
{
    dialog = XmCreateWarningDialog(toplevel, (String) "CDWarning", args, (Cardinal) argCount);
    show(CDialog::okCallback, nullptr, nullptr);
}
