#include "shell/HelpWindow.h"

const char *const helpLines[] = {nullptr};

void showHelp(Widget, XtPointer, XtPointer) {}
void destroyCallback(Widget, XtPointer, XtPointer) {}
