#ifndef TELVO_SHELL_VIEW_H
#define TELVO_SHELL_VIEW_H

#include <Xm/Xm.h>
#include <cstddef>

// The output view: takes the place of the panels, button row and log while it
// shows a command's output or a file, with an incremental search and Close.
// The global outputView starts zero-filled; its widgets are built on first open.
class View {
public:
    // What the view holds at most: output beyond it is read and dropped, and
    // counted for one line in the log.
    static constexpr size_t textLimit = (size_t) 64 << 20;

    int pendingShow;
    int textLength;
    Widget searchField;
    Widget closeButton;
    Widget text;
    int searchPos;
    int searchLen;
    unsigned long long droppedBytes;  // output left out since open
    // The text as the search last fetched it, while it has not grown since:
    // fetching it on every key would copy up to textLimit bytes each time.
    char *keptText;
    size_t keptLength;

    void open(Boolean autoShowCursorPosition);
    void append(char *newText);
    void home();
    // The whole text for a search step, fetched again only when it has grown.
    const char *searchText();

    // One line in the log when output was left out since open: how much, and
    // under which name (the command's).
    void reportLeftOut(const char *name);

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
