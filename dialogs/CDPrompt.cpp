#include "dialogs/CDPrompt.h"

CDPrompt::CDPrompt(const char *title, const char *messageText, char *answerBuffer, const char *)
    : CDialog(title, messageText), answer(answerBuffer)
{
}

void CDPrompt::okCallback(Widget widget, XtPointer clientData, XtPointer callData)
{
    CDialog::okCallback(widget, clientData, callData);
}
