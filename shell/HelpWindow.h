#ifndef TELVO_SHELL_HELPWINDOW_H
#define TELVO_SHELL_HELPWINDOW_H

#include <Xm/Xm.h>

// The configuration manual, one row per line.
extern const char *const helpLines[];

// Opens a new, non-modal help window centred on the main window.
void showHelp(Widget widget, XtPointer clientData, XtPointer callData);
// Destroys the widget given as client data (a help window's shell).
void destroyCallback(Widget widget, XtPointer clientData, XtPointer callData);

#endif
