#ifndef TELVO_DIALOGS_CDIALOG_H
#define TELVO_DIALOGS_CDIALOG_H

#include <Xm/Xm.h>

#include "dialogs/DialogResult.h"

// Base of the six modal dialogs: made for one use with a title and a message
// (which shows it), run to its result (dialogOk or dialogCancel), then destroyed.
class CDialog {
public:
    Widget dialog;
    Arg args[10];
    int argCount;
    XmString message;
    int result;

    CDialog(const char *title, const char *messageText);
    ~CDialog();

    CDialog(const CDialog &) = delete;
    CDialog &operator=(const CDialog &) = delete;

    int run();
    void show(XtCallbackProc okProc, XtCallbackProc cancelProc, XtCallbackProc helpProc);

    // Makes a window-manager close of the dialog count as the given button,
    // instead of merely hiding the dialog while its loop waits on.
    void closeAs(XtCallbackProc buttonProc);

    // Breaks the message into lines that fit the width that label (the
    // dialog's message or prompt label, laid out when the dialog was managed,
    // beside the symbol beside or none) has, and shows it so under resource:
    // a long text shows whole in a dialog of the width it was made with.
    void fitMessage(Widget label, Widget beside, const char *resource);

    static void okCallback(Widget widget, XtPointer clientData, XtPointer callData);
    static void cancelCallback(Widget widget, XtPointer clientData, XtPointer callData);

private:
    // The message as given, for fitMessage.
    char *messageText;
};

#endif
