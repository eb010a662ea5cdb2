#include <gtest/gtest.h>

#include <X11/Shell.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/Text.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include "commands/ProcessRunner.h"
#include "commands/SelectionCommands.h"
#include "panels/ListBox.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> listItems(Widget list)
{
    XmStringTable items = nullptr;
    int count = 0;
    XtVaGetValues(list, XmNitems, &items, XmNitemCount, &count, nullptr);
    std::vector<std::string> lines;
    for (int i = 0; i < count; i++)
        lines.push_back(plainText(items[i]));
    return lines;
}

unsigned long long freeKilobytes(const std::string &path)
{
    struct statfs fileSystem;
    if (statfs(path.c_str(), &fileSystem) != 0)
        return 0;
    return (unsigned long long) fileSystem.f_bavail * fileSystem.f_bsize / 1024;
}

// A fixture directory on a quiet file system (tmpfs when there is one), so
// that its free space holds still while a test reads it.
class QuietDir {
public:
    QuietDir()
    {
        char pattern[] = "/dev/shm/telvo-panel-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            root = pattern;
        } else {
            fallback = new TempDir;
            root = fallback->path();
        }
    }
    ~QuietDir()
    {
        if (fallback == nullptr) {
            std::string command = "rm -rf '" + root + "'";
            if (system(command.c_str()) != 0)
                ADD_FAILURE() << "cannot remove " << root;
        }
        delete fallback;
    }
    std::string root;

private:
    TempDir *fallback = nullptr;
};

class ListBoxGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startMainWindowForTests();
        newLogText();
    }
};

} // namespace

TEST_F(ListBoxGuiTest, FillShowsEachEntryAtItsPositionWithPathAndFreeSpace)
{
    // Owner, group, modes and times set, so that every line is known in full.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the superuser: the entries are given to root with chown, so that the lines name root";
    setenv("TZ", "UTC", 1);
    tzset();
    QuietDir dir;
    std::string shown = dir.root + "/shown";
    ASSERT_EQ(mkdir(shown.c_str(), 0755), 0);
    std::vector<std::string> names = {"zeta", "Alpha", "({Name}-30)", "with blank", "new\nline"};
    for (const std::string &name : names) {
        FILE *file = fopen((shown + "/" + name).c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs("content", file);
        fclose(file);
    }
    ASSERT_EQ(mkdir((shown + "/subdir").c_str(), 0750), 0);
    names.push_back("subdir");
    names.push_back("..");
    const struct timeval noon[2] = {{981201600, 0}, {981201600, 0}};  // 03-Feb-01 12:00 UTC
    for (const std::string &name : names) {
        std::string path = shown + "/" + name;
        ASSERT_EQ(chown(path.c_str(), 0, 0), 0);
        ASSERT_EQ(chmod(path.c_str(), name == "subdir" ? 0750 : name == ".." ? 0755 : 0604), 0);
        ASSERT_EQ(utimes(path.c_str(), noon), 0);
    }
    // Directory sizes depend on the file system; everything else is fixed.
    auto size = [&](const char *name) {
        struct stat status;
        std::string digits = lstat((shown + "/" + name).c_str(), &status) == 0 ? std::to_string(status.st_size) : "?";
        return std::string(10 - std::min<size_t>(10, digits.size()), ' ') + digits;
    };

    ListBox &panel = leftListBox;
    unsigned long long before = freeKilobytes(shown);
    ASSERT_EQ(panel.cd(shown.c_str()), 1);
    unsigned long long after = freeKilobytes(shown);
    EXPECT_EQ(newLogText(), "");

    const std::vector<std::string> expected = {
        "..                             d755     root.root     " + size("..") + " 03-Feb-01",
        "subdir                         d750     root.root     " + size("subdir") + " 03-Feb-01",
        "({Name}-30)                     604     root.root              7 03-Feb-01",
        "Alpha                           604     root.root              7 03-Feb-01",
        "new?line                        604     root.root              7 03-Feb-01",  // shown with a mark; the entry keeps its name
        "with blank                      604     root.root              7 03-Feb-01",
        "zeta                            604     root.root              7 03-Feb-01",
    };
    std::vector<std::string> lines = listItems(panel.listWidget);
    ASSERT_EQ((int) lines.size(), panel.count());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(textOf(panel.dirText), shown);

    // The free space in KB, whole: no 32-bit arithmetic anywhere on the way.
    std::string label = plainText(panel.info, XmNlabelString);
    std::string prefix = shown + "  -  ";
    ASSERT_EQ(label.substr(0, prefix.size()), prefix);
    ASSERT_EQ(label.substr(label.size() - 8), " KB free");
    unsigned long long free = strtoull(label.substr(prefix.size()).c_str(), nullptr, 10);
    EXPECT_GE(free, std::min(before, after));
    EXPECT_LE(free, std::max(before, after));
    if (free <= 4ull * 1024 * 1024)
        GTEST_SKIP() << "the file system has no more than 4 GiB free";
}

// What the panel only shows, its lines and the info label, has the bytes
// below 32 and 127 of names as marks, one row per entry; commands, selection
// by word and the path field keep the exact names.
TEST_F(ListBoxGuiTest, ControlCharactersShowAsMarksWhileCommandsGetTheExactNames)
{
    QuietDir dir;
    std::string sub = dir.root + "/dir\nwith\ttabs";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    for (const char *name : {"x\ny", "a\tb", "del\x7f"})
        fclose(fopen((sub + "/" + name).c_str(), "w"));
    ListBox &panel = *activeListBox;
    ASSERT_EQ(panel.cd(sub.c_str()), 1);

    std::vector<std::string> items = listItems(panel.listWidget);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].substr(0, 4), "a?b ");
    EXPECT_EQ(items[2].substr(0, 5), "del? ");
    EXPECT_EQ(items[3].substr(0, 4), "x?y ");
    for (const std::string &item : items)
        EXPECT_EQ(item.find_first_of("\n\t\x7f"), std::string::npos) << item;
    std::string shownPath = dir.root + "/dir?with?tabs  -  ";
    EXPECT_EQ(plainText(panel.info, XmNlabelString).substr(0, shownPath.size()), shownPath);
    EXPECT_EQ(textOf(panel.dirText), sub);

    int names[] = {2, 3, 4};
    XtVaSetValues(panel.listWidget, XmNselectedPositions, names, XmNselectedPositionCount, 3, nullptr);
    EXPECT_EQ(invokeCommand(cmdSync, "printf [%s] ({A})"), 0);
    EXPECT_EQ(viewText(), "[a\tb][del\x7f][x\ny]");

    EXPECT_EQ(invokeCommand(cmdSelectWildcard, "\"\n\""), 0);
    int *selected = nullptr;
    int count = 0;
    XtVaGetValues(panel.listWidget, XmNselectedPositions, &selected, XmNselectedPositionCount, &count, nullptr);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(selected[0], 4);
    XmListDeselectAllItems(panel.listWidget);
    ASSERT_EQ(chdir("/"), 0);
}

TEST_F(ListBoxGuiTest, FailedChangesLeaveTheWidgetsOnThePreviousDirectory)
{
    QuietDir dir;
    ASSERT_EQ(mkdir((dir.root + "/kept").c_str(), 0755), 0);
    ListBox &panel = rightListBox;
    ASSERT_EQ(panel.cd(dir.root.c_str()), 1);
    std::vector<std::string> items = listItems(panel.listWidget);
    std::string label = plainText(panel.info, XmNlabelString);

    EXPECT_EQ(panel.cd("missing"), 0);
    EXPECT_EQ(newLogText(), "Unable to cd to <missing> !\n");
    EXPECT_EQ(listItems(panel.listWidget), items);
    EXPECT_EQ(plainText(panel.info, XmNlabelString), label);
    EXPECT_EQ(textOf(panel.dirText), dir.root);

    // A reread that cannot read empties the list and nothing else.
    ASSERT_EQ(rmdir((dir.root + "/kept").c_str()), 0);
    std::string removed = dir.root + "/kept";
    panel.setStartup(nullptr, removed.c_str());
    panel.setReread(1);
    EXPECT_EQ(panel.reread(), 0);
    EXPECT_EQ(newLogText(), "opendir() failed, errno = 2\nUnable to read directory <" + removed + "> !\n");
    EXPECT_TRUE(listItems(panel.listWidget).empty());
    EXPECT_EQ(plainText(panel.info, XmNlabelString), label);
    EXPECT_EQ(textOf(panel.dirText), dir.root);
}

TEST_F(ListBoxGuiTest, LongPathIsShortenedInTheInfoLabel)
{
    TempDir dir;
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(dir.path().c_str(), resolved), nullptr);
    std::string path = resolved;
    while (path.size() < 1800) {
        path += "/" + std::string(200, 'q');
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    }
    ListBox &panel = leftListBox;
    ASSERT_EQ(panel.cd(path.c_str()), 1);
    EXPECT_EQ(textOf(panel.dirText), path);
    std::string label = plainText(panel.info, XmNlabelString);
    EXPECT_LE(label.size(), 255u);
    EXPECT_EQ(label.substr(0, 3), "...");
    size_t dash = label.find("  -  ");
    ASSERT_NE(dash, std::string::npos);
    std::string shownEnd = label.substr(3, dash - 3);
    EXPECT_EQ(path.substr(path.size() - shownEnd.size()), shownEnd);
    EXPECT_EQ(label.substr(label.size() - 8), " KB free");
    ASSERT_EQ(chdir("/"), 0);
}

namespace {

// The tree's root as a panel names it (no symbolic link in it); the left
// panel becomes the active one.
std::string resolvedRoot(const TempDir &dir)
{
    char resolved[PATH_MAX];
    if (realpath(dir.path().c_str(), resolved) == nullptr)
        return dir.path();
    activeListBox = &leftListBox;
    passiveListBox = &rightListBox;
    return resolved;
}

void enterLeft(const std::string &path)
{
    ASSERT_EQ(leftListBox.cd(path.c_str()), 1) << path;
    newLogText();
}

std::vector<std::string> entryNames(ListBox &panel)
{
    std::vector<std::string> found;
    for (DirEntry *entry = panel.first(); entry != nullptr; entry = panel.next())
        found.push_back(entry->name);
    return found;
}

} // namespace

TEST_F(ListBoxGuiTest, RereadOfTheActivePanelEntersItsPathFirst)
{
    TempDir dir;
    std::string root = resolvedRoot(dir);
    dir.writeFile("work/a.txt", "OLD\n");
    std::string work = root + "/work";
    enterLeft(work);
    ASSERT_EQ(rename(work.c_str(), (root + "/work.old").c_str()), 0);
    dir.writeFile("work/a.txt", "NEW\n");
    dir.writeFile("work/only-new");

    leftListBox.setReread(1);
    EXPECT_EQ(leftListBox.reread(), 1);
    EXPECT_EQ(workingDirectory(), work);
    EXPECT_EQ(entryNames(leftListBox), (std::vector<std::string>{"..", "a.txt", "only-new"}));
    EXPECT_EQ((int) listItems(leftListBox.listWidget).size(), 3);
    EXPECT_EQ(textOf(leftListBox.dirText), work);
    EXPECT_EQ(newLogText(), "");

    // The passive panel is reread in place: the process stays with the active one.
    ASSERT_EQ(rightListBox.cd(root.c_str()), 1);
    ASSERT_EQ(chdir(work.c_str()), 0);
    rightListBox.setReread(1);
    EXPECT_EQ(rightListBox.reread(), 1);
    EXPECT_EQ(workingDirectory(), work);
    ASSERT_EQ(chdir("/"), 0);
}

// The panel's own directory deleted: a reread, by the flag or by the panel's
// own path passed back in, says so and lists nothing; the path stays.
TEST_F(ListBoxGuiTest, RereadOfADeletedDirectoryEmptiesTheList)
{
    TempDir dir;
    std::string root = resolvedRoot(dir);
    for (bool byPath : {false, true}) {
        SCOPED_TRACE(byPath ? "cd of the panel's path" : "reread flag");
        dir.writeFile("gone/file");
        dir.makeDir("gone/inner");
        std::string gone = root + "/gone";
        enterLeft(gone);
        ASSERT_EQ(listItems(leftListBox.listWidget).size(), 3u);
        ASSERT_EQ(system(("rm -rf '" + gone + "'").c_str()), 0);
        int result;
        if (byPath) {
            result = leftListBox.cd(leftListBox.path);
        } else {
            leftListBox.setReread(1);
            result = leftListBox.reread();
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(newLogText(), "Unable to cd to <" + gone + "> !\n");
        EXPECT_EQ(leftListBox.count(), 0);
        EXPECT_TRUE(listItems(leftListBox.listWidget).empty());
        EXPECT_STREQ(leftListBox.path, gone.c_str());
        EXPECT_EQ(textOf(leftListBox.dirText), gone);
    }

    // A change that fails while the panel's own directory is still there keeps its list.
    enterLeft(root);
    size_t shown = listItems(leftListBox.listWidget).size();
    EXPECT_EQ(leftListBox.cd("missing"), 0);
    EXPECT_EQ(listItems(leftListBox.listWidget).size(), shown);
    ASSERT_EQ(chdir("/"), 0);
}

// A relative name is taken from the path as written when the panel's own
// directory is gone: ".." leads to the parent, or to the nearest ancestor
// that is still there.
TEST_F(ListBoxGuiTest, RelativeNamesOutOfADeletedDirectory)
{
    TempDir dir;
    std::string root = resolvedRoot(dir);
    struct Case {
        const char *removed;  // below the root, with the panel's directory in it
        const char *name;
        int result;
        const char *arrived;  // below the root; the old directory when the change fails
    } cases[] = {
        {"a/b/gone", "..", 1, "a/b"},
        {"a/b", "..", 1, "a"},
        {"a", "..", 1, ""},
        {"a/b/gone", "../..", 1, "a"},
        {"a/b/gone", "../gone/..", 1, "a/b"},
        {"a/b/gone", "../sibling", 1, "a/b/sibling"},
        {"a/b/gone", "inner", 0, "a/b/gone"},
        {"a/b", "../sibling", 0, "a/b/gone"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.removed) + " removed, cd " + c.name);
        dir.writeFile("a/b/gone/inner/file");
        dir.makeDir("a/b/sibling");
        dir.writeFile("kept");
        std::string gone = root + "/a/b/gone";
        enterLeft(gone);
        ASSERT_EQ(system(("rm -rf '" + root + "/" + c.removed + "'").c_str()), 0);
        std::string arrived = root + (c.arrived[0] != '\0' ? "/" : "") + c.arrived;

        EXPECT_EQ(leftListBox.cd(c.name), c.result);
        EXPECT_STREQ(leftListBox.path, arrived.c_str());
        if (c.result == 1) {
            EXPECT_EQ(newLogText(), "");
            EXPECT_EQ(workingDirectory(), arrived);
            EXPECT_EQ(textOf(leftListBox.dirText), arrived);
            EXPECT_EQ((int) listItems(leftListBox.listWidget).size(), leftListBox.count());
            std::vector<std::string> names = entryNames(leftListBox);
            EXPECT_FALSE(names.empty() || names[0] != "..") << "the list starts with \"..\"";
        } else {
            EXPECT_EQ(newLogText(), "Unable to cd to <" + std::string(c.name) + "> !\n");
            EXPECT_TRUE(listItems(leftListBox.listWidget).empty());
        }
        ASSERT_EQ(chdir("/"), 0);
        ASSERT_EQ(system(("rm -rf '" + root + "/a'").c_str()), 0);
    }
}

// A panel whose first read fails, as at start-up with a start directory that
// is missing: passive (reread) or active (cd). Its info label shows nothing,
// not the label widget's own name, and keeps the height it has with a path;
// the log says what failed.
TEST_F(ListBoxGuiTest, FirstReadThatFailsLeavesTheInfoLabelBlank)
{
    TempDir dir;
    std::string missing = resolvedRoot(dir) + "/usbstick";
    Widget shell = XtVaCreatePopupShell("panelShell", topLevelShellWidgetClass, toplevel, nullptr);
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "cd" : "reread");
        Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, shell, nullptr);
        Widget label = XtVaCreateManagedWidget("fsInfoRight", xmLabelWidgetClass, form, nullptr);
        Widget field = XtVaCreateManagedWidget("currentDirectoryRight", xmTextWidgetClass, form, nullptr);
        Widget list = XtVaCreateManagedWidget("listBoxRight", xmListWidgetClass, form, nullptr);
        ListBox panel;
        panel.setWidgets(field, list, label);
        panel.setStartup(nullptr, missing.c_str());
        if (active) {
            EXPECT_EQ(panel.cd(panel.path), 0);
            EXPECT_EQ(newLogText(), "Unable to cd to <" + missing + "> !\n");
        } else {
            panel.setReread(1);
            EXPECT_EQ(panel.reread(), 0);
            EXPECT_EQ(newLogText(), "opendir() failed, errno = 2\nUnable to read directory <" + missing + "> !\n");
        }
        std::string shown = plainText(label, XmNlabelString);
        EXPECT_EQ(shown.find_first_not_of(' '), std::string::npos) << shown;
        Dimension blankHeight = 0;
        XtVaGetValues(label, XmNheight, &blankHeight, nullptr);

        // Once the directory is there, the label shows it, at the same height.
        ASSERT_EQ(mkdir(missing.c_str(), 0755), 0);
        EXPECT_EQ(panel.cd(missing.c_str()), 1);
        EXPECT_EQ(plainText(label, XmNlabelString).rfind(missing + "  -  ", 0), 0u);
        Dimension pathHeight = 0;
        XtVaGetValues(label, XmNheight, &pathHeight, nullptr);
        EXPECT_EQ(blankHeight, pathHeight);
        ASSERT_EQ(rmdir(missing.c_str()), 0);
        ASSERT_EQ(chdir("/"), 0);
        XtDestroyWidget(form);
    }
    XtDestroyWidget(shell);
}
