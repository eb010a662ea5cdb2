#include "shell/Callbacks.h"

void commandCallback(Widget, XtPointer, XtPointer) {}
void activateListBox(Widget, XtPointer, XtPointer) {}
void directoryFieldCallback(Widget, XtPointer, XtPointer) {}
void popupHandler(Widget, XtPointer, XEvent *, Boolean *) {}
