#include "shell/globals.h"

#include "shell/PipeDrain.h"
#include "util/Log.h"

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

// logPrintf writes through the log pipe once start-up has opened it, and
// empties the pipe itself when it is full. Until then logWriteFd is -1 and
// logPrintf writes to standard error, so when this runs does not matter.
[[maybe_unused]] static const bool logPipeConnected = (setLogPipe(&logWriteFd, drainLogPipe), true);
