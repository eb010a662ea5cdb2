#ifndef TELVO_SHELL_VIEW_H
#define TELVO_SHELL_VIEW_H

#include <Xm/Xm.h>

// The output view: takes the place of the panels, button row and log while it
// shows a command's output or a file, with an incremental search and Close.
// The global outputView starts zero-filled; its widgets are built on first open.
class View {
public:
    int pendingShow;
    int textLength;
    Widget searchField;
    Widget closeButton;
    Widget text;
    int searchPos;
    int searchLen;

    void open(Boolean autoShowCursorPosition);
    void append(char *newText);
    void home();

    // The two search steps, for the search field's callbacks.
    void findNext(Widget field);
    void searchIncrementally(Widget field);
};

void closeViewCallback(Widget widget, XtPointer clientData, XtPointer callData);
void findNextCallback(Widget widget, XtPointer clientData, XtPointer callData);
void incrementalSearchCallback(Widget widget, XtPointer clientData, XtPointer callData);

// The bell of a search miss. Every ring is counted, so that what the user
// hears can be checked.
void ringSearchBell();
unsigned long searchBellCount();

#endif
