#ifndef TELVO_SHELL_CALLBACKS_H
#define TELVO_SHELL_CALLBACKS_H

#include <Xm/Xm.h>

// Route the user's actions in the main window to panels and commands.
void commandCallback(Widget widget, XtPointer clientData, XtPointer callData);
void activateListBox(Widget widget, XtPointer clientData, XtPointer callData);
void directoryFieldCallback(Widget widget, XtPointer clientData, XtPointer callData);
// The list cannot convert more than this many lines at once: its own copy
// crashes. A larger transfer (clipboard, primary selection, drag) is refused.
enum { maxTransferLines = 32768 };
void refuseOversizedTransfer(Widget widget, XtPointer clientData, XtPointer callData);
void popupHandler(Widget widget, XtPointer clientData, XEvent *event, Boolean *continueDispatch);

#endif
