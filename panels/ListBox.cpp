#include "panels/ListBox.h"

#include <Xm/List.h>
#include <Xm/Text.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "shell/CompoundString.h"
#include "shell/globals.h"
#include "util/CopyString.h"
#include "util/Log.h"
#include "util/PathName.h"
#include "util/ShownBytes.h"

namespace {

const char defaultFormat[] = "({Name}-30) ({Mode}4) ({Uid}8).({Gid}-8) ({Size}10) ({Date}9)";
const char cannotEnterFormat[] = "Unable to cd to <%s> !\n";

// Keeps the end of a path that does not fit, marked with "...": the last
// components tell the user most.
void copyPathEnd(char *buffer, size_t size, const char *path, size_t length)
{
    if (length < size) {
        memcpy(buffer, path, length);
        buffer[length] = '\0';
        return;
    }
    size_t kept = size - 4;
    memcpy(buffer, "...", 3);
    memcpy(buffer + 3, path + length - kept, kept + 1);
}

} // namespace

ListBox::ListBox()
    : format(copyString(defaultFormat)), listWidget(nullptr), info(nullptr), dirText(nullptr),
      rereadPending(0)
{
    if (getcwd(path, sizeof path) == nullptr) {
        logPrintf("Unable to get the current directory\n");
        strcpy(path, "/");
    }
}

ListBox::~ListBox()
{
    delete[] format;
}

void ListBox::setStartup(const char *newFormat, const char *dir)
{
    if (dir != nullptr)
        takeStartDirectory(dir);
    if (newFormat != nullptr) {
        char *copy = copyString(newFormat);
        delete[] format;
        format = copy;
    }
}

void ListBox::takeStartDirectory(const char *dir)
{
    // An empty name stays empty: the first read then says what is wrong.
    if (dir[0] == '/' || dir[0] == '\0') {
        snprintf(path, sizeof path, "%s", dir);
        return;
    }
    // A relative name is taken once, inside the directory we were started in
    // (after a restart: the one that was active). Kept relative, it would be
    // taken inside whichever directory the process stands in at the time,
    // while the list shows another.
    char started[sizeof path];
    if (getcwd(started, sizeof started) == nullptr) {
        logPrintf("Unable to get the current directory: start directory <%s> taken as </> !\n", dir);
        strcpy(path, "/");
        return;
    }
    char joined[2 * sizeof path];
    snprintf(joined, sizeof joined, "%s/%s", started, dir);
    // The name the kernel finds, as getcwd would give it once entered; a
    // directory that is not there keeps its name as written, for the message
    // of the first read.
    char found[PATH_MAX];
    if (realpath(joined, found) != nullptr && strlen(found) < sizeof path) {
        strcpy(path, found);
        return;
    }
    if (!joinPathName(started, dir, path, sizeof path)) {
        logPrintf("Start directory <%s> inside <%s> is too long: taken as </> !\n", dir, started);
        strcpy(path, "/");
    }
}

void ListBox::setReread(int flag)
{
    rereadPending = flag;
}

void ListBox::setWidgets(Widget pathField, Widget list, Widget infoLabel)
{
    dirText = pathField;
    listWidget = list;
    info = infoLabel;
    // A label without text shows its widget name: until a read shows the
    // directory, it shows nothing (a first read that fails says why in the
    // log). One blank rather than no text: an empty label shrinks to its
    // margins, and the header would lose the colours that mark the active panel.
    if (info != nullptr) {
        XmString blank = makeCompoundString(" ");
        XtVaSetValues(info, XmNlabelString, blank, nullptr);
        XmStringFree(blank);
    }
}

int ListBox::readDirectory(const char *dir)
{
    DIR *directory = opendir(dir);
    if (directory == nullptr) {
        logCallFailure("opendir", errno);
        return 0;
    }
    clear();
    bool atRoot = strcmp(path, "/") == 0;
    size_t pathLength = strlen(path);
    struct dirent *found;
    while ((found = readdir(directory)) != nullptr) {
        const char *name = found->d_name;
        if (strcmp(name, ".") == 0 || (atRoot && strcmp(name, "..") == 0))
            continue;
        struct stat status;
        int result;
        if (pathLength + 1 + strlen(name) < sizeof path) {
            // The file that path, "/" and the name make, without walking the
            // path again for each of a large directory's entries.
            result = fstatat(dirfd(directory), name, &status, AT_SYMLINK_NOFOLLOW);
        } else {
            // A full name longer than a path can be is treated like one that
            // lstat refused.
            errno = ENAMETOOLONG;
            result = -1;
        }
        if (result != 0) {
            logCallFailure("lstat", errno);
            // Sorting and formatting read the record: never leave it unfilled.
            memset(&status, 0, sizeof status);
        }
        insert(new DirEntry(name, &status));
    }
    closedir(directory);
    sort();
    return 1;
}

void ListBox::fillList()
{
    if (listWidget == nullptr)
        return;
    XmListDeleteAllItems(listWidget);
    int itemCount = count();
    XmString *items = (XmString *) XtMalloc((Cardinal) (itemCount > 0 ? itemCount : 1) * sizeof(XmString));
    outputFormat.startFill();
    int i = 0;
    for (DirEntry *entry = first(); entry != nullptr && i < itemCount; entry = next()) {
        outputFormat.format(entry, format, path);
        items[i++] = makeCompoundString(outputFormat.text);
    }
    XtVaSetValues(listWidget, XmNitems, items, XmNitemCount, i, nullptr);
    for (int k = 0; k < i; k++)
        XmStringFree(items[k]);
    XtFree((char *) items);
}

int ListBox::changeDirectory(const char *dir)
{
    // A relative name is taken inside this panel's directory. When that can no
    // longer be entered (it was deleted), the name is taken from the path as
    // written: the process's own ".." would lead into the deleted directory's
    // parent, which may be deleted too.
    char written[sizeof path];
    int upwards = 0;
    if (dir[0] != '/' && chdir(path) != 0) {
        char own[sizeof path];
        if (!joinPathName(path, dir, written, sizeof written) || !joinPathName(path, ".", own, sizeof own))
            return 0;
        upwards = isAncestorPathName(written, own);
        dir = written;
    }
    // Where the process stands now, so a failure after the move can undo it.
    int origin = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    int entered = chdir(dir) == 0;
    // A way up out of a deleted directory ends in the nearest ancestor that
    // is still there.
    while (!entered && upwards && strcmp(written, "/") != 0) {
        char *slash = strrchr(written, '/');
        slash[slash == written ? 1 : 0] = '\0';
        entered = chdir(written) == 0;
    }
    if (!entered) {
        if (origin >= 0)
            close(origin);
        return 0;
    }
    char newPath[sizeof path];
    if (getcwd(newPath, sizeof newPath) == nullptr) {
        // The name is too long for the panel: go back and keep the old path,
        // so that the path and the working directory still agree.
        bool back = origin >= 0 && fchdir(origin) == 0;
        if (!back && chdir(path) != 0)
            logCallFailure("chdir", errno);
        if (origin >= 0)
            close(origin);
        return 0;
    }
    if (origin >= 0)
        close(origin);
    memcpy(path, newPath, sizeof path);
    return 1;
}

int ListBox::cd(const char *dir)
{
    // dir may be this panel's own path, which a successful change rewrites.
    char requested[4096];
    if ((size_t) snprintf(requested, sizeof requested, "%s", dir) >= sizeof requested)
        return cannotEnter(dir);
    if (!changeDirectory(requested))
        return cannotEnter(requested);
    return readAndShow();
}

int ListBox::reread()
{
    if (rereadPending == 0)
        return 1;
    setReread(0);
    // The active panel's directory is the process's own: entered first, the
    // list, the path field and the working directory are one directory, also
    // when the directory was replaced on disk since.
    if (this == activeListBox && chdir(path) != 0)
        return cannotEnter(path);
    return readAndShow();
}

int ListBox::cannotEnter(const char *dir)
{
    logPrintf(cannotEnterFormat, dir);
    // The entries of a directory that can no longer be entered are not where
    // commands would act on them.
    if (access(path, X_OK) != 0) {
        clear();
        fillList();
    }
    return 0;
}

int ListBox::readAndShow()
{
    // A directory that cannot be read leaves an empty list; the path field
    // and the label stay on the directory shown before.
    if (!readDirectory(path)) {
        logPrintf("Unable to read directory <%s> !\n", path);
        clear();
        fillList();
        return 0;
    }
    fillList();
    showFsInfo();
    showPath();
    return 1;
}

void ListBox::showPath()
{
    if (dirText == nullptr)
        return;
    XmTextSetString(dirText, path);
}

void ListBox::showFsInfo()
{
    if (info == nullptr)
        return;
    unsigned long long bytes = 0;
    char pathCopy[256];
    if (!getFreeSpace(this, &bytes, pathCopy))
        return;
    unsigned long long kilobytes = bytes / 1024;
    char suffix[64];
    snprintf(suffix, sizeof suffix, "  -  %llu KB free", kilobytes);
    // Shorten the path, not the free space, when the two do not fit together.
    char label[256];
    size_t room = sizeof label - 1 - strlen(suffix);
    char shortened[256];
    copyPathEnd(shortened, room + 1, pathCopy, strlen(pathCopy));
    // Both parts were measured to fit; the check only tells the compiler so.
    if (snprintf(label, sizeof label, "%s%s", shortened, suffix) >= (int) sizeof label)
        label[sizeof label - 1] = '\0';
    // The path field keeps the exact path; the label only shows it.
    markControlBytes(label);
    XmString labelString = makeCompoundString(label);
    XtVaSetValues(info, XmNlabelString, labelString, nullptr);
    XmStringFree(labelString);
}

int getFreeSpace(ListBox *panel, unsigned long long *bytes, char *pathCopy)
{
    struct statfs fileSystem;
    if (statfs(panel->path, &fileSystem) != 0)
        return 0;
    *bytes = (unsigned long long) fileSystem.f_bavail * (unsigned long long) fileSystem.f_bsize;
    copyPathEnd(pathCopy, 256, panel->path, strlen(panel->path));
    return 1;
}
