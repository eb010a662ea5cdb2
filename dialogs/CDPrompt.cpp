/*
 * Builds a Motif prompt dialog whose text field is preset from initial. The caller's buffer is
 * written twice: first with initial at construction, then, only on OK, with the typed text. Cancel
 * and closing the window both go through the cancel handler, leaving the preset in the buffer.
 */
#include "dialogs/CDPrompt.h"

#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <cstring>

#include "shell/globals.h"

CDPrompt::CDPrompt(const char *title, const char *messageText, char *answerBuffer, const char *initial)
    : CDialog(title, messageText), answer(answerBuffer)
{
    strcpy(answer, initial != nullptr ? initial : "");
    XtSetArg(args[argCount], XmNselectionLabelString, message);
    argCount++;
    dialog = XmCreatePromptDialog(toplevel, (String) "CDPrompt", args, (Cardinal) argCount);

    Widget field = XmSelectionBoxGetChild(dialog, XmDIALOG_TEXT);
    XmTextSetString(field, answer);
    // Places the cursor after the preset, so typing extends it rather than inserting before it.
    XtVaSetValues(field, XmNcursorPosition, (XmTextPosition) strlen(answer), nullptr);

    XtAddCallback(dialog, XmNokCallback, CDPrompt::okCallback, (XtPointer) this);
    XtAddCallback(dialog, XmNcancelCallback, CDialog::cancelCallback, (XtPointer) this);
    closeAs(CDialog::cancelCallback);
    // Hides the help button, leaving OK and Cancel.
    XtUnmanageChild(XmSelectionBoxGetChild(dialog, XmDIALOG_HELP_BUTTON));
    XtManageChild(dialog);
    fitMessage(XmSelectionBoxGetChild(dialog, XmDIALOG_SELECTION_LABEL), nullptr, XmNselectionLabelString);
}

void CDPrompt::okCallback(Widget widget, XtPointer clientData, XtPointer callData)
{
    CDPrompt *prompt = static_cast<CDPrompt *>(clientData);
    char *typed = XmTextGetString(XmSelectionBoxGetChild(widget, XmDIALOG_TEXT));
    size_t length = strlen(typed);
    // Text longer than the buffer is cut to answerSize - 1 bytes, so the terminating NUL still
    // fits.
    if (length > (size_t) answerSize - 1)
        length = (size_t) answerSize - 1;
    memcpy(prompt->answer, typed, length);
    prompt->answer[length] = '\0';
    XtFree(typed);
    CDialog::okCallback(widget, clientData, callData);
}
