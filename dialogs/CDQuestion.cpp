/*
 * Creates a Motif question box from the base's prepared arguments; OK and Cancel each set its
 * result.
 */
#include "dialogs/CDQuestion.h"

#include <Xm/MessageB.h>

#include "shell/globals.h"

CDQuestion::CDQuestion(const char *title, const char *messageText) : CDialog(title, messageText)
{
    dialog = XmCreateQuestionDialog(toplevel, (String) "CDQuestion", args, (Cardinal) argCount);
    show(CDialog::okCallback, CDialog::cancelCallback, nullptr);
}
