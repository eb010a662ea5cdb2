#include "panels/ListBox.h"

#include <cstring>
#include <unistd.h>

static const char defaultFormat[] = "({Name}-30) ({Mode}4) ({Uid}8).({Gid}-8) ({Size}10) ({Date}9)";

ListBox::ListBox() : listWidget(nullptr), info(nullptr), dirText(nullptr), rereadPending(0)
{
    format = new char[sizeof defaultFormat];
    strcpy(format, defaultFormat);
    if (getcwd(path, sizeof path) == nullptr)
        strcpy(path, "/");
}

ListBox::~ListBox()
{
    delete[] format;
}

void ListBox::setStartup(const char *, const char *) {}
void ListBox::setReread(int flag) { rereadPending = flag; }

void ListBox::setWidgets(Widget pathField, Widget list, Widget infoLabel)
{
    dirText = pathField;
    listWidget = list;
    info = infoLabel;
}

int ListBox::readDirectory(const char *) { return 1; }
void ListBox::fillList() {}
int ListBox::changeDirectory(const char *) { return 1; }
int ListBox::cd(const char *) { return 1; }
int ListBox::reread() { return 1; }
void ListBox::showPath() {}
void ListBox::showFsInfo() {}

int getFreeSpace(ListBox *, unsigned long long *, char *) { return 0; }
