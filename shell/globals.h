#ifndef TELVO_SHELL_GLOBALS_H
#define TELVO_SHELL_GLOBALS_H

#include <X11/Intrinsic.h>

#include "commands/CommandEntryList.h"
#include "commands/CommandExpander.h"
#include "commands/CommandTable.h"
#include "commands/TypeCheckList.h"
#include "panels/ListBox.h"
#include "panels/OutputFormat.h"
#include "shell/UserMenu.h"
#include "shell/View.h"

// The global objects, constructed in this order before main and destroyed in
// the reverse order at exit.
extern UserMenu menus[userMenuCount];
extern TypeCheckList typeChecks;
extern CommandEntryList buttonEntries;
extern CommandEntryList popupEntries;
extern CommandExpander commandExpander;
extern CommandTable commandTable;
extern OutputFormat outputFormat;
extern ListBox leftListBox;
extern ListBox rightListBox;
extern View outputView;

// Plain globals, zero or NULL until set.
extern XtAppContext appContext;
extern Widget toplevel;
extern Display *display;
extern int logFd;
extern int viewFd;
extern ListBox *activeListBox;
extern ListBox *passiveListBox;
extern int logLength;
extern int logWriteFd;     // private non-blocking writer on the log pipe
extern int startupStderr;  // the standard error the program was started with
extern Cursor busyCursor;

extern Widget mainWindow;
extern Widget menuBar;
extern Widget workForm;
extern Widget statusLabel;
extern Widget panedWindow;
extern Widget buttonsRowColumn;
extern Widget logText;
extern Widget popupMenu;
extern Widget viewForm;

#endif
