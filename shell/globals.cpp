#include "shell/globals.h"

// One translation unit defines every global object, so their order of
// construction is the order written here.
UserMenu menus[userMenuCount];
TypeCheckList typeChecks;
CommandEntryList buttonEntries;
CommandEntryList popupEntries;
CommandExpander commandExpander;
CommandTable commandTable;
OutputFormat outputFormat;
ListBox leftListBox;
ListBox rightListBox;
View outputView;

XtAppContext appContext = nullptr;
Widget toplevel = nullptr;
Display *display = nullptr;
int logFd = -1;
int viewFd = -1;
ListBox *activeListBox = nullptr;
ListBox *passiveListBox = nullptr;
int logLength = 0;
int logWriteFd = -1;
int startupStderr = -1;
Cursor busyCursor = 0;

Widget mainWindow = nullptr;
Widget menuBar = nullptr;
Widget workForm = nullptr;
Widget statusLabel = nullptr;
Widget panedWindow = nullptr;
Widget buttonsRowColumn = nullptr;
Widget logText = nullptr;
Widget popupMenu = nullptr;
Widget viewForm = nullptr;
