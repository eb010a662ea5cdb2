/*
 * Tests the helpers behind the selection commands without a display: matchesWildcard on single
 * names, collectMatching over a list of DirEntry built by panelOf, and collectUnselected over a
 * CommandContext's selected positions. Both collectors write 1-based positions into the caller's
 * buffer and return how many they wrote, so only that prefix is compared.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/SelectionCommands.h"

namespace {

struct WildcardCase {
    const char *name;
    const char *word;
    bool found;
};

TEST(SelectionCommandsTest, FindsTheWordLiterallyAndCaseSensitively)
{
    // The word is searched as a plain, case-sensitive substring: "*", "?" and "[a]" match only
    // themselves, and an empty word is found in any name.
    const WildcardCase cases[] = {
        {"Alpha", "a", true},   {"ALPHA", "a", false},  {"file.txt", ".", true}, {"..", ".", true},
        {"README", "", true},   {"a*b", "*", true},     {"ab", "*", false},      {"x?", "?", true},
        {"xy", "?", false},     {"[a]", "[a]", true},   {"a", "[a]", false},     {"report", "port", true},
        {"port", "report", false},
    };
    for (const WildcardCase &c : cases)
        EXPECT_EQ(matchesWildcard(c.name, c.word) != nullptr, c.found) << c.name << " / " << c.word;
}

List<DirEntry> *panelOf(const std::vector<const char *> &names)
{
    // Every entry shares one zeroed stat because only names matter here; the caller deletes the
    // returned list.
    List<DirEntry> *entries = new List<DirEntry>;
    struct stat status = {};
    // Prepending: insert in reverse so the walk gives the names in order.
    for (size_t i = names.size(); i > 0; i--)
        entries->insert(new DirEntry(names[i - 1], &status));
    return entries;
}

TEST(SelectionCommandsTest, MatchingPositionsFollowTheListOrder)
{
    List<DirEntry> *entries = panelOf({"..", "Apple", "banana", "cherry.txt", "data"});
    std::vector<int> positions(5, -1);
    struct Case {
        const char *word;
        std::vector<int> expected;
    };
    // "a" gives banana (3) and data (5) but not Apple, which holds only a capital A.
    for (const Case &c : {Case{"a", {3, 5}}, Case{".", {1, 4}}, Case{"", {1, 2, 3, 4, 5}}, Case{"zz", {}},
                          Case{"A", {2}}}) {
        int n = collectMatching(entries, c.word, positions.data());
        EXPECT_EQ(std::vector<int>(positions.begin(), positions.begin() + n), c.expected) << c.word;
    }
    delete entries;
}

TEST(SelectionCommandsTest, UnselectedPositionsAreTheComplement)
{
    struct Case {
        std::vector<int> selected;
        std::vector<int> expected;
    };
    // The result is ascending even when the selection is not: {5, 2} out of 5 gives {1, 3, 4}.
    for (const Case &c : {Case{{}, {1, 2, 3, 4, 5}}, Case{{1, 2, 3, 4, 5}, {}}, Case{{5, 2}, {1, 3, 4}},
                          Case{{1}, {2, 3, 4, 5}}}) {
        CommandContext context;
        std::vector<int> selected = c.selected;
        context.selectedPositions = selected.empty() ? nullptr : selected.data();
        context.selectedCount = (int) selected.size();
        std::vector<int> positions(5, -1);
        int n = collectUnselected(&context, 5, positions.data());
        EXPECT_EQ(std::vector<int>(positions.begin(), positions.begin() + n), c.expected);
    }
}

} // namespace
