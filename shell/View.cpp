#include "shell/View.h"

void View::open(Boolean) {}
void View::append(char *) {}
void View::home() {}

void closeViewCallback(Widget, XtPointer, XtPointer) {}
void findNextCallback(Widget, XtPointer, XtPointer) {}
void incrementalSearchCallback(Widget, XtPointer, XtPointer) {}
