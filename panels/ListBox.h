#ifndef TELVO_PANELS_LISTBOX_H
#define TELVO_PANELS_LISTBOX_H

#include "panels/DirEntry.h"
#include "util/List.h"

typedef struct _WidgetRec *Widget;

// One directory panel: its path, its entries in panel order, its list-line
// format and the three widgets that show them. The shell creates the widgets;
// commands read the path, the entries and set the reread flag.
class ListBox : public List<DirEntry> {
public:
    char *format;
    char path[2048];
    Widget listWidget;
    Widget info;
    Widget dirText;
    int rereadPending;

    ListBox();
    ~ListBox();

    void setStartup(const char *newFormat, const char *dir);
    void setReread(int flag);
    void setWidgets(Widget pathField, Widget list, Widget infoLabel);
    int readDirectory(const char *dir);
    void fillList();
    int changeDirectory(const char *dir);
    int cd(const char *dir);
    int reread();
    void showPath();
    void showFsInfo();

private:
    // The path from a configured start directory; a relative one is taken
    // inside the process's working directory, once.
    void takeStartDirectory(const char *dir);
    // What cd and reread do once the path is set: read, fill, show.
    int readAndShow();
    // Reports that dir cannot be entered and empties the list when the panel's
    // own directory can no longer be entered either; returns 0.
    int cannotEnter(const char *dir);
};

// Free space of the file system holding the panel's directory. pathCopy is a
// 256-byte buffer that receives the (possibly cut) path. 1 on success.
int getFreeSpace(ListBox *panel, unsigned long long *bytes, char *pathCopy);

#endif
