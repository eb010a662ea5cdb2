/*
 * Checks joinPathName, which resolves a name against an absolute base by text alone and refuses
 * results that do not fit; also checks isAncestorPathName's rule that an ancestor contains a path
 * by whole components.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/PathName.h"

namespace {

// The base "gone" need not exist, because only the text of the path is resolved.
TEST(PathNameTest, JoinResolvesTheNameByItsTextAlone)
{
    struct Case {
        const char *base;
        const char *name;
        const char *joined;
    } cases[] = {
        {"/a/b/gone", "..", "/a/b"},
        {"/a/b/gone", "../..", "/a"},
        {"/a/b/gone", "../../../../..", "/"},
        {"/a/b/gone", ".", "/a/b/gone"},
        {"/a/b/gone", "sub", "/a/b/gone/sub"},
        {"/a/b/gone", "./sub/../x/", "/a/b/gone/x"},
        {"/a/b/gone", "../sibling", "/a/b/sibling"},
        {"//a///b/./gone/", "..", "/a/b"},
        {"/a/b/gone", "/elsewhere/../x", "/x"},
        {"relative/base", "/absolute", "/absolute"},
        {"/", "..", "/"},
        {"/", "", "/"},
        {"/a", "...", "/a/..."},
        {"/a", "..x/.y", "/a/..x/.y"},
    };
    for (const Case &c : cases) {
        // Prefilled, so output that was never written would show up in the comparison.
        char out[64] = "unchanged";
        EXPECT_EQ(joinPathName(c.base, c.name, out, sizeof out), 1) << c.base << " + " << c.name;
        EXPECT_STREQ(out, c.joined) << c.base << " + " << c.name;
    }
}

TEST(PathNameTest, JoinRefusesARelativeBaseAndWhatDoesNotFit)
{
    char out[8];
    EXPECT_EQ(joinPathName("relative", "..", out, sizeof out), 0);
    EXPECT_EQ(joinPathName("", "x", out, sizeof out), 0);
    // Seven characters and the NUL fit exactly; one more is refused, and
    // nothing is written past the buffer.
    EXPECT_EQ(joinPathName("/abc", "de", out, sizeof out), 1);
    EXPECT_STREQ(out, "/abc/de");
    char guarded[9] = "xxxxxxxx";
    // "/abc/def" needs 9 bytes with its NUL, one more than 8; out becomes "" and guarded[7] is
    // left untouched.
    EXPECT_EQ(joinPathName("/abc", "def", guarded, 8), 0);
    EXPECT_STREQ(guarded, "");
    EXPECT_EQ(guarded[7], 'x');
    EXPECT_EQ(guarded[8], '\0');
    // What is taken away by ".." frees its room again.
    EXPECT_EQ(joinPathName("/abcdef", "../xyz", out, sizeof out), 1);
    EXPECT_STREQ(out, "/xyz");
}

// "/a" is not an ancestor of "/ab", and no path is its own ancestor.
TEST(PathNameTest, AncestorIsAStrictContainerByWholeComponents)
{
    struct Case {
        const char *ancestor;
        const char *path;
        int result;
    } cases[] = {
        {"/", "/a", 1},      {"/", "/", 0},          {"/a", "/a/b", 1},   {"/a", "/a/b/c", 1},
        {"/a", "/a", 0},     {"/a", "/ab", 0},       {"/a/b", "/a", 0},   {"/a/b", "/a/c/d", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isAncestorPathName(c.ancestor, c.path), c.result) << c.ancestor << " of " << c.path;
}

} // namespace
