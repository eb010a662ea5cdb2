#ifndef TELVO_DIALOGS_CDIALOG_H
#define TELVO_DIALOGS_CDIALOG_H

#include <Xm/Xm.h>

// Base of the six modal dialogs: made for one use with a title and a message
// (which shows it), run to its result (1 OK, 2 Cancel), then destroyed.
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

    static void okCallback(Widget widget, XtPointer clientData, XtPointer callData);
    static void cancelCallback(Widget widget, XtPointer clientData, XtPointer callData);
};

#endif
