#ifndef TELVO_SHELL_MAINWINDOW_H
#define TELVO_SHELL_MAINWINDOW_H

#include <Xm/Xm.h>

// Builds, realizes and maps the main window from the configured lists.
void createMainWindow();
Widget createMenuBar(Widget parent);
Widget createWorkArea(Widget parent);
void createPopupMenu();

#endif
