#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

#include "panels/ListBox.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> entryNames(ListBox &panel)
{
    std::vector<std::string> names;
    for (DirEntry *entry = panel.first(); entry != nullptr; entry = panel.next())
        names.push_back(entry->name);
    return names;
}

// The panel order as the literal exchange sort leaves it: the entries as
// readdir delivers them, each prepended, then for each place from the head
// every later entry that precedes it swapped in. Names equal but for case
// stand in the order this leaves, which depends on the readdir order.
std::vector<std::string> exchangeSortedNames(const std::string &path)
{
    std::vector<std::unique_ptr<DirEntry>> items;
    DIR *directory = opendir(path.c_str());
    if (directory == nullptr)
        return {"(opendir failed)"};
    while (struct dirent *found = readdir(directory)) {
        if (strcmp(found->d_name, ".") == 0)
            continue;
        struct stat status;
        if (lstat((path + "/" + found->d_name).c_str(), &status) != 0)
            memset(&status, 0, sizeof status);
        items.insert(items.begin(), std::make_unique<DirEntry>(found->d_name, &status));
    }
    closedir(directory);
    for (size_t outer = 0; outer < items.size(); outer++)
        for (size_t inner = outer + 1; inner < items.size(); inner++)
            if (items[inner]->precedes(items[outer].get()))
                std::swap(items[inner], items[outer]);
    std::vector<std::string> names;
    for (const auto &item : items)
        names.push_back(item->name);
    return names;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return (char) tolower(c); });
    return text;
}

std::string currentDirectory()
{
    char buffer[8192];
    return getcwd(buffer, sizeof buffer) ? buffer : "(getcwd failed)";
}

std::string realPath(const std::string &path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? buffer : path;
}

// The panels never leave the working directory where a test expects it.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startLogCaptureForTests();
        newLogText();
        saved = currentDirectory();
        root = realPath(dir.path());
        chmod(root.c_str(), 0755);
    }
    void TearDown() override
    {
        if (chdir(saved.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << saved;
    }

    // A panel whose path is the given directory, read once.
    void readInto(ListBox &panel, const std::string &path)
    {
        panel.setStartup(nullptr, path.c_str());
        ASSERT_EQ(panel.readDirectory(panel.path), 1);
    }

    TempDir dir;
    std::string root;
    std::string saved;
};

// A directory path of about 1,850 characters: with a long entry name the full
// name no longer fits the 2048-byte buffers.
std::string makeDeepDirectory(const std::string &root)
{
    std::string path = root;
    while (path.size() < 1650) {
        path += "/" + std::string(200, 'd');
        mkdir(path.c_str(), 0755);
    }
    return path;
}

} // namespace

TEST_F(ListBoxTest, ReadsInPanelOrder)
{
    for (const char *name : {"B", "zeta", "-dash", "#hash", "+plus", "Dup", "dup"})
        dir.makeDir(name);
    for (const char *name : {"a", "c", "Same", "same", "SAME", "-file"})
        dir.writeFile(name);
    dir.makeLink("alink", "zeta");
    ListBox panel;
    readInto(panel, root);

    std::vector<std::string> names = entryNames(panel);
    std::vector<std::string> keys;
    for (const std::string &name : names)
        keys.push_back(lowerCase(name));
    EXPECT_EQ(keys, (std::vector<std::string>{"..", "#hash", "+plus", "-dash", "b", "dup", "dup", "zeta", "-file",
                                              "a", "alink", "c", "same", "same", "same"}));
    // The case twins too stand exactly where the exchange sort puts them.
    EXPECT_EQ(names, exchangeSortedNames(root));
    EXPECT_EQ(newLogText(), "");
}

TEST_F(ListBoxTest, RootHasNoParentAndEmptyDirectoryOnlyParent)
{
    ListBox panel;
    readInto(panel, "/");
    std::vector<std::string> names = entryNames(panel);
    EXPECT_FALSE(names.empty());
    for (const std::string &name : names) {
        EXPECT_NE(name, "..");
        EXPECT_NE(name, ".");
    }

    dir.makeDir("empty");
    readInto(panel, root + "/empty");
    EXPECT_EQ(entryNames(panel), std::vector<std::string>{".."});
}

TEST_F(ListBoxTest, CdRelativeParentAndMissing)
{
    dir.makeDir("sub/inner");
    dir.writeFile("sub/file");
    ListBox panel;
    panel.setStartup(nullptr, root.c_str());

    // Relative to the panel, not to wherever the process stands.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(panel.cd("sub"), 1);
    EXPECT_STREQ(panel.path, (root + "/sub").c_str());
    EXPECT_EQ(currentDirectory(), root + "/sub");
    EXPECT_EQ(entryNames(panel), (std::vector<std::string>{"..", "inner", "file"}));

    EXPECT_EQ(panel.cd(".."), 1);
    EXPECT_STREQ(panel.path, root.c_str());
    EXPECT_EQ(currentDirectory(), root);
    EXPECT_EQ(entryNames(panel), (std::vector<std::string>{"..", "sub"}));

    // The panel's own path passed back in (as main does) reads it again.
    dir.writeFile("added");
    EXPECT_EQ(panel.cd(panel.path), 1);
    EXPECT_STREQ(panel.path, root.c_str());
    EXPECT_EQ(entryNames(panel), (std::vector<std::string>{"..", "sub", "added"}));
    EXPECT_EQ(newLogText(), "");

    EXPECT_EQ(panel.cd("missing"), 0);
    EXPECT_EQ(newLogText(), "Unable to cd to <missing> !\n");
    EXPECT_STREQ(panel.path, root.c_str());
    EXPECT_EQ(entryNames(panel), (std::vector<std::string>{"..", "sub", "added"}));

    std::string absoluteMissing = root + "/nothing/here";
    EXPECT_EQ(panel.cd(absoluteMissing.c_str()), 0);
    EXPECT_EQ(newLogText(), "Unable to cd to <" + absoluteMissing + "> !\n");
    EXPECT_EQ(currentDirectory(), root);
}

// ".." out of a chain of directories that is gone up to a child of "/" climbs
// the last step into "/" itself.
TEST_F(ListBoxTest, ParentOutOfAChainGoneUpToTheRootIsTheRoot)
{
    std::string absent = "/telvo-absent-" + std::to_string(getpid());
    struct stat status;
    ASSERT_NE(lstat(absent.c_str(), &status), 0) << absent << " must not exist";
    ListBox panel;
    panel.setStartup(nullptr, (absent + "/sub").c_str());
    EXPECT_EQ(panel.cd(".."), 1);
    EXPECT_STREQ(panel.path, "/");
    EXPECT_EQ(currentDirectory(), "/");
    EXPECT_GT(panel.count(), 0);
    EXPECT_EQ(newLogText(), "");
}

// A change that fails because the panel's own directory can no longer be
// entered empties the list, also while its name is still there (as a file).
TEST_F(ListBoxTest, FailedChangeOutOfAReplacedDirectoryEmptiesTheList)
{
    dir.writeFile("work/file");
    dir.makeDir("work/inner");
    std::string work = root + "/work";
    ListBox panel;
    ASSERT_EQ(panel.cd(work.c_str()), 1);
    ASSERT_EQ(panel.count(), 3);
    ASSERT_EQ(unlink((work + "/file").c_str()), 0);
    ASSERT_EQ(rmdir((work + "/inner").c_str()), 0);
    ASSERT_EQ(rmdir(work.c_str()), 0);
    dir.writeFile("work", "now a file\n");

    EXPECT_EQ(panel.cd("inner"), 0);
    EXPECT_EQ(newLogText(), "Unable to cd to <inner> !\n");
    EXPECT_EQ(panel.count(), 0);
    EXPECT_STREQ(panel.path, work.c_str());
}

TEST_F(ListBoxTest, CdIntoUnreadableDirectory)
{
    dir.makeDir("locked", 0311);
    dir.writeFile("locked/hidden");
    std::string result = runUnprivileged([&]() {
        ListBox panel;
        panel.setStartup(nullptr, root.c_str());
        panel.readDirectory(panel.path);
        int status = panel.cd("locked");
        return std::to_string(status) + "|" + panel.path + "|" + std::to_string(panel.count()) + "|" +
               currentDirectory();
    });
    std::string locked = root + "/locked";
    EXPECT_EQ(result, "0|" + locked + "|0|" + locked);
    EXPECT_EQ(newLogText(), "opendir() failed, errno = 13\nUnable to read directory <" + locked + "> !\n");
}

TEST_F(ListBoxTest, EntryWhoseLstatFailsIsListedWithZeroedStatus)
{
    // Readable but not searchable: readdir works, lstat of every entry fails.
    dir.makeDir("opaque");
    dir.writeFile("opaque/inside", "12345");
    chmod(dir.file("opaque").c_str(), 0444);
    std::string result = runUnprivileged([&]() {
        ListBox panel;
        panel.setStartup(nullptr, (root + "/opaque").c_str());
        if (!panel.readDirectory(panel.path))
            return std::string("read failed");
        std::string seen;
        for (DirEntry *entry = panel.first(); entry != nullptr; entry = panel.next())
            seen += std::string(entry->name) + ":" + std::to_string(entry->fileStat.st_mode) + ":" +
                    std::to_string(entry->fileStat.st_size) + ":" + std::to_string(entry->fileStat.st_uid) + ";";
        return seen;
    });
    EXPECT_EQ(result, "..:0:0:0;inside:0:0:0;");
    EXPECT_EQ(newLogText(), "lstat() failed, errno = 13\nlstat() failed, errno = 13\n");
}

TEST_F(ListBoxTest, FullNameTooLongIsTreatedLikeFailedLstat)
{
    std::string deep = makeDeepDirectory(root);
    std::string longName(240, 'n');
    ASSERT_GT(deep.size() + 1 + longName.size(), 2047u);
    ASSERT_EQ(chdir(deep.c_str()), 0);
    dir.writeFile(deep.substr(root.size() + 1) + "/" + longName, "x");
    ListBox panel;
    readInto(panel, deep);
    std::vector<std::string> names = entryNames(panel);
    EXPECT_EQ(names, (std::vector<std::string>{"..", longName}));
    DirEntry *entry = panel.get(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->fileStat.st_mode, 0u);
    EXPECT_EQ(entry->fileStat.st_size, 0);
    EXPECT_EQ(newLogText(), "lstat() failed, errno = 36\n");
}

TEST_F(ListBoxTest, DirectoryNameTooLongForThePathGoesBack)
{
    std::string deep = makeDeepDirectory(root);
    std::string longName(240, 'e');
    ASSERT_EQ(mkdir((deep + "/" + longName).c_str(), 0755), 0);
    ListBox panel;
    panel.setStartup(nullptr, deep.c_str());
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(panel.cd(longName.c_str()), 0);
    EXPECT_EQ(newLogText(), "Unable to cd to <" + longName + "> !\n");
    EXPECT_STREQ(panel.path, deep.c_str());
    // Back where the panel stood, so the path and the process still agree.
    EXPECT_EQ(currentDirectory(), deep);
}

TEST_F(ListBoxTest, RereadOnlyWhenFlagged)
{
    dir.writeFile("first");
    ListBox panel;
    panel.setStartup(nullptr, root.c_str());
    panel.setReread(1);
    EXPECT_EQ(panel.reread(), 1);
    EXPECT_EQ(panel.rereadPending, 0);
    EXPECT_EQ(entryNames(panel), (std::vector<std::string>{"..", "first"}));

    // Flag 0: nothing is read, although the directory changed on disk.
    dir.writeFile("second");
    EXPECT_EQ(panel.reread(), 1);
    EXPECT_EQ(panel.count(), 2);

    panel.setReread(1);
    EXPECT_EQ(panel.reread(), 1);
    EXPECT_EQ(panel.rereadPending, 0);
    EXPECT_EQ(entryNames(panel), (std::vector<std::string>{"..", "first", "second"}));
    EXPECT_EQ(newLogText(), "");
    EXPECT_EQ(currentDirectory(), saved);

    // A failed reread empties the panel and still clears the flag.
    panel.setStartup(nullptr, "");
    panel.setReread(1);
    EXPECT_EQ(panel.reread(), 0);
    EXPECT_EQ(panel.rereadPending, 0);
    EXPECT_EQ(panel.count(), 0);
    EXPECT_EQ(newLogText(), "opendir() failed, errno = 2\nUnable to read directory <> !\n");
}

TEST_F(ListBoxTest, ConstructionWithoutWorkingDirectoryFallsBackToRoot)
{
    // A working directory removed under the process makes getcwd fail.
    ASSERT_EQ(mkdir(dir.file("gone").c_str(), 0755), 0);
    ASSERT_EQ(chdir(dir.file("gone").c_str()), 0);
    ASSERT_EQ(rmdir(dir.file("gone").c_str()), 0);
    ListBox panel;
    EXPECT_STREQ(panel.path, "/");
    EXPECT_EQ(newLogText(), "Unable to get the current directory\n");
}

// A start directory becomes an absolute path at once, taken inside the
// directory the process stands in then: later, the process stands in the
// other panel's directory, and a relative path would be taken there.
TEST_F(ListBoxTest, StartDirectoryIsTakenInsideTheStartingDirectory)
{
    dir.makeDir("sub");
    dir.makeDir("other");
    dir.makeLink("link", "sub");
    ASSERT_EQ(chdir(root.c_str()), 0);
    struct Case {
        const char *given;
        std::string path;
    } cases[] = {
        {".", root},
        {"sub", root + "/sub"},
        {"./sub/", root + "/sub"},
        {"sub/../other", root + "/other"},
        {"..", root.substr(0, root.rfind('/'))},
        // The kernel's name, as the panel has it once entered.
        {"link", root + "/sub"},
        // Not there: the name as written, for the first read's message.
        {"missing/x", root + "/missing/x"},
        {"/usr", "/usr"},
        {"", ""},
    };
    for (const Case &c : cases) {
        ListBox panel;
        panel.setStartup(nullptr, c.given);
        EXPECT_EQ(std::string(panel.path), c.path) << "start directory \"" << c.given << "\"";
        EXPECT_EQ(currentDirectory(), root) << "start directory \"" << c.given << "\"";
    }
    EXPECT_EQ(newLogText(), "");

    // Where the process stands afterwards does not move the panel.
    ListBox panel;
    panel.setStartup(nullptr, "sub");
    ASSERT_EQ(chdir((root + "/other").c_str()), 0);
    panel.setReread(1);
    EXPECT_EQ(panel.reread(), 1);
    EXPECT_STREQ(panel.path, (root + "/sub").c_str());
}

TEST_F(ListBoxTest, RelativeStartDirectoryWithoutAStartingDirectoryIsRoot)
{
    ASSERT_EQ(mkdir(dir.file("gone").c_str(), 0755), 0);
    ASSERT_EQ(chdir(dir.file("gone").c_str()), 0);
    ASSERT_EQ(rmdir(dir.file("gone").c_str()), 0);
    ListBox panel;
    newLogText();
    panel.setStartup(nullptr, ".");
    EXPECT_STREQ(panel.path, "/");
    EXPECT_EQ(newLogText(), "Unable to get the current directory: start directory <.> taken as </> !\n");
    // An absolute one needs no starting directory.
    panel.setStartup(nullptr, root.c_str());
    EXPECT_STREQ(panel.path, root.c_str());
    EXPECT_EQ(newLogText(), "");
}

TEST_F(ListBoxTest, RelativeStartDirectoryTooLongForThePathIsRoot)
{
    std::string deep = makeDeepDirectory(root);
    ASSERT_EQ(chdir(deep.c_str()), 0);
    std::string name(250, 'n');
    ListBox panel;
    panel.setStartup(nullptr, name.c_str());
    EXPECT_STREQ(panel.path, "/");
    EXPECT_EQ(newLogText(), "Start directory <" + name + "> inside <" + deep + "> is too long: taken as </> !\n");
}

TEST(ListBoxTest_GetFreeSpace, CutsTheLongPathAndKeepsItsEnd)
{
    TempDir dir;
    std::string deep = makeDeepDirectory(realPath(dir.path()));
    ListBox panel;
    panel.setStartup(nullptr, deep.c_str());
    char copy[256 + 16];
    memset(copy, 'Z', sizeof copy);
    unsigned long long bytes = 0;
    ASSERT_EQ(getFreeSpace(&panel, &bytes, copy), 1);
    EXPECT_GT(bytes, 0u);
    EXPECT_EQ(strlen(copy), 255u);
    EXPECT_EQ(std::string(copy, 3), "...");
    EXPECT_EQ(std::string(copy + 3), deep.substr(deep.size() - 252));
    for (size_t i = 256; i < sizeof copy; i++)
        EXPECT_EQ(copy[i], 'Z');

    panel.setStartup(nullptr, "/no/such/directory");
    memset(copy, 'Z', sizeof copy);
    bytes = 7;
    EXPECT_EQ(getFreeSpace(&panel, &bytes, copy), 0);
    EXPECT_EQ(bytes, 7u);
    EXPECT_EQ(copy[0], 'Z');
}

// Free space is what an ordinary user may still write (f_bavail), not all the
// free blocks (f_bfree), which include the superuser's reserve.
TEST(ListBoxTest_GetFreeSpace, CountsOnlyTheBlocksAvailableToOrdinaryUsers)
{
    ListBox panel;
    panel.setStartup(nullptr, "/");
    struct statfs before;
    struct statfs after;
    ASSERT_EQ(statfs("/", &before), 0);
    unsigned long long bytes = 0;
    char copy[256];
    ASSERT_EQ(getFreeSpace(&panel, &bytes, copy), 1);
    ASSERT_EQ(statfs("/", &after), 0);
    EXPECT_STREQ(copy, "/");

    // Others write to the file system meanwhile: allow for that, far less
    // than the reserve that tells the two counts apart.
    const unsigned long long slack = 256ull << 20;
    unsigned long long blockSize = (unsigned long long) before.f_bsize;
    unsigned long long reserve = (unsigned long long) (before.f_bfree - before.f_bavail) * blockSize;
    if (reserve < 4 * slack)
        GTEST_SKIP() << "the root file system reserves too little to tell free from available";
    unsigned long long low = (unsigned long long) std::min(before.f_bavail, after.f_bavail) * blockSize;
    unsigned long long high = (unsigned long long) std::max(before.f_bavail, after.f_bavail) * blockSize;
    EXPECT_GE(bytes + slack, low);
    EXPECT_LE(bytes, high + slack);
}
