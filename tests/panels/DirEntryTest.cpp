#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "panels/DirEntry.h"

namespace {

struct OrderCase {
    const char *name;
    mode_t thisType;
    const char *otherName;
    mode_t otherType;
    int expected;
};

DirEntry *makeEntry(const char *name, mode_t type)
{
    struct stat status;
    memset(&status, 0, sizeof status);
    status.st_mode = type | 0755;
    return new DirEntry(name, &status);
}

class DirEntryTest : public ::testing::TestWithParam<OrderCase> {};

} // namespace

TEST_P(DirEntryTest, Precedes)
{
    const OrderCase &c = GetParam();
    DirEntry *one = makeEntry(c.name, c.thisType);
    DirEntry *other = makeEntry(c.otherName, c.otherType);
    EXPECT_EQ(one->precedes(other), c.expected) << c.name << " vs " << c.otherName;
    delete one;
    delete other;
}

INSTANTIATE_TEST_SUITE_P(
    PanelOrder, DirEntryTest,
    ::testing::Values(
        // ".." beats everything, also directories whose names sort before it.
        OrderCase{"..", S_IFDIR, "#hash", S_IFDIR, 1}, OrderCase{"#hash", S_IFDIR, "..", S_IFDIR, 0},
        OrderCase{"-dash", S_IFDIR, "..", S_IFDIR, 0}, OrderCase{"+plus", S_IFDIR, "..", S_IFDIR, 0},
        OrderCase{"..", S_IFDIR, "a", S_IFREG, 1},
        // Directories before everything else, whatever the names say.
        OrderCase{"B", S_IFDIR, "a", S_IFREG, 1}, OrderCase{"a", S_IFREG, "B", S_IFDIR, 0},
        OrderCase{"z", S_IFDIR, "a", S_IFIFO, 1},
        // A link to a directory is a link: it sorts among the files.
        OrderCase{"alink", S_IFLNK, "b", S_IFREG, 1}, OrderCase{"zdir", S_IFDIR, "alink", S_IFLNK, 1},
        OrderCase{"alink", S_IFLNK, "zdir", S_IFDIR, 0},
        // Case does not count; names equal but for case precede neither way.
        OrderCase{"B", S_IFREG, "c", S_IFREG, 1}, OrderCase{"c", S_IFREG, "B", S_IFREG, 0},
        OrderCase{"Same", S_IFREG, "same", S_IFREG, 0}, OrderCase{"same", S_IFREG, "Same", S_IFREG, 0},
        OrderCase{"Same", S_IFDIR, "same", S_IFDIR, 0},
        OrderCase{"-x", S_IFREG, "a", S_IFREG, 1}, OrderCase{"#x", S_IFDIR, "-x", S_IFDIR, 1}));
