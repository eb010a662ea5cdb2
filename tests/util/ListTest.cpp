/*
 * Checks List<T> in three ways. The explicit instantiations make every program item type compile
 * against the template. A small script player drives insert, first, next, get, sort, clear and
 * count, and compares the names it gets back. Destruction tests read the shared deleted log. The
 * sort tests compare List::sort with a literal exchange sort over random lists of Item,
 * ReversedItem and DirEntry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "commands/Command.h"
#include "commands/CommandEntry.h"
#include "commands/CommandMacro.h"
#include "commands/TypeCheck.h"
#include "panels/DirEntry.h"
#include "panels/FormatMacro.h"
#include "util/List.h"

// Every item type of the program must sort with the same template.
template class List<DirEntry>;
template class List<FormatMacro>;
template class List<Command>;
template class List<CommandEntry>;
template class List<TypeCheck>;
template class List<CommandMacro>;

namespace {

// The deletions of the test items, in order, by name.
std::vector<std::string> deleted;

// A named item ordered by priority, higher first, as the configured lists are.
class Item {
public:
    std::string name;
    int priority;

    Item(const std::string &itemName, int itemPriority) : name(itemName), priority(itemPriority) {}
    // Logs the name on destruction, so tests can check the order and number of deletions; being
    // virtual, deleting through Item* runs a subclass destructor first.
    virtual ~Item() { deleted.push_back(name); }

    // Gives 1 only when this item goes strictly before other, so items of equal priority are never
    // swapped by the exchange sort.
    virtual int precedes(const Item *other) const { return priority > other->priority ? 1 : 0; }
};

// Kinds with destructors and orderings of their own, reached through the base.
class OwningItem : public Item {
public:
    char *extra;

    OwningItem(const std::string &itemName, int itemPriority) : Item(itemName, itemPriority)
    {
        extra = strdup(itemName.c_str());
    }
    ~OwningItem() override
    {
        // Runs before Item's destructor, so one OwningItem "ext" logs "own:ext" and then "ext".
        deleted.push_back(std::string("own:") + extra);
        free(extra);
    }
};

class ReversedItem : public Item {
public:
    using Item::Item;
    // Lower priority goes first here, the reverse of Item.
    int precedes(const Item *other) const override { return priority < other->priority ? 1 : 0; }
};

// The literal exchange sort, the reference for List::sort.
template <class T>
void exchangeSort(std::vector<T *> &items)
{
    // Each place keeps taking any later item that precedes what it holds. With X:1, Y:2, Z:1
    // inserted, the walk is Z Y X; outer 0 swaps in Y to give Y Z X, and X never precedes Z, so
    // the result is Y Z X, not stable.
    for (size_t outer = 0; outer < items.size(); outer++)
        for (size_t inner = outer + 1; inner < items.size(); inner++)
            if (items[inner]->precedes(items[outer]))
                std::swap(items[inner], items[outer]);
}

template <class T>
std::vector<T *> walk(List<T> &list)
{
    std::vector<T *> items;
    // Collects the items in the list's own walk order; the walk moves the list's cursor.
    for (T *item = list.first(); item != nullptr; item = list.next())
        items.push_back(item);
    return items;
}

// Runs a script of list operations and returns what they gave:
//   +NAME:P  insert an item with priority P      f  first      n  next
//   gI       get(I)      s  sort      c  clear      #  count
// first, next and get give the item's name or "-" for none; # gives the count.
std::string play(const std::string &script)
{
    List<Item> list;
    std::istringstream in(script);
    std::string op;
    std::string trace;
    // Joins the results with single spaces, so the expected strings read like "C B A -".
    auto give = [&trace](const std::string &text) { trace += (trace.empty() ? "" : " ") + text; };
    auto nameOf = [](Item *item) { return item != nullptr ? item->name : std::string("-"); };
    while (in >> op) {
        if (op[0] == '+') {
            size_t colon = op.find(':');
            // The name is the text between '+' and ':', and the priority is the number after it:
            // "+A:1" gives A with priority 1.
            list.insert(new Item(op.substr(1, colon - 1), atoi(op.c_str() + colon + 1)));
        } else if (op == "f") {
            give(nameOf(list.first()));
        } else if (op == "n") {
            give(nameOf(list.next()));
        } else if (op[0] == 'g') {
            // The position is read signed, so "g-1" asks for position -1.
            give(nameOf(list.get(atoi(op.c_str() + 1))));
        } else if (op == "s") {
            list.sort();
        } else if (op == "c") {
            list.clear();
        } else if (op == "#") {
            give(std::to_string(list.count()));
        } else {
            ADD_FAILURE() << "unknown operation " << op;
        }
    }
    return trace;
}

struct ScriptCase {
    const char *title;
    const char *script;
    const char *expected;
};

// Prints only the title, so a failing parameter is reported by name.
std::ostream &operator<<(std::ostream &out, const ScriptCase &c) { return out << c.title; }

class ListTest_Script : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ListTest_Script, GivesTheItemsTheCursorRulesSay)
{
    EXPECT_EQ(play(GetParam().script), GetParam().expected) << GetParam().script;
}

// A trace to follow: in InsertLeavesCursorOnFormerHead, "+C:1 +A:1 f" gives A, "+B:1" goes in at
// the head, and "n" then gives C because the cursor stays on A.
const ScriptCase scriptCases[] = {
    {"EmptyListGivesNothing", "f n g0 # c s # f", "- - - 0 0 -"},
    {"WalkIsReverseOfInsertion", "+A:1 +B:1 +C:1 # f n n n", "3 C B A -"},
    {"NextPastTheEndKeepsGivingNothing", "+A:1 +B:1 f n n n f n", "B A - - B A"},
    {"NextOnAFreshListGivesNothing", "+A:1 n", "-"},
    {"GetPositionEqualToCountGivesNothing", "+A:1 +B:1 +C:1 g3 n", "- -"},
    {"GetNegativePositionGivesNothing", "+A:1 +B:1 +C:1 g-1 n", "- -"},
    {"GetThenNextGivesTheFollowingItem", "+A:1 +B:1 +C:1 g1 n n", "B A -"},
    {"GetFirstAndLast", "+A:1 +B:1 +C:1 g0 g2 n", "C A -"},
    {"GetOnEmptyListGivesNothing", "g0 g-1 n", "- - -"},
    {"InsertLeavesCursorOnFormerHead", "+C:1 +A:1 f +B:1 n f n n", "A C B A C"},
    {"InsertWithCursorOnLaterNode", "+C:1 +A:1 f n +B:1 n f", "A C C B"},
    {"InsertAfterFailedGet", "+C:1 +A:1 g5 +B:1 n", "- C"},
    {"InsertAfterWalkEnded", "+C:1 +A:1 f n n +B:1 n n", "A C - C -"},
    {"InsertIntoEmptiedList", "+A:1 f c +B:1 n f", "A - B"},
    {"SortHigherPriorityFirstXYZ", "+X:1 +Y:2 +Z:1 s f n n n", "Y Z X -"},
    {"SortHigherPriorityFirstZXY", "+Z:2 +X:1 +Y:1 s f n n", "Z X Y"},
    {"SortHigherPriorityFirstXYZ2", "+X:1 +Y:1 +Z:2 s f n n", "Z Y X"},
    {"SortAllEqualKeepsReverseInsertion", "+A:3 +B:3 +C:3 +D:3 s f n n n", "D C B A"},
    {"SortOneItem", "+A:1 s f n #", "A - 1"},
    {"SortEmpty", "s f #", "- 0"},
    {"CommandMacros", "+({Q}:0 +({QS}:0 +({QSa}:0 +({a}:0 +({A}:0 +({P}:0 +({R}:-1 s f n n n n n n n",
     "({P} ({A} ({a} ({QSa} ({QS} ({Q} ({R} -"},
    {"FormatMacros", "+({Name}:0 +({Mode}:0 +({Uid}:0 +({Gid}:0 +({Size}:0 +({Date}:0 +({NameL}:0 s f n n n n n n",
     "({NameL} ({Date} ({Size} ({Gid} ({Uid} ({Mode} ({Name}"},
    {"SortKeepsCursorNode", "+X:1 +Y:2 +Z:1 g1 s n n", "Y X -"},
    {"SortKeepsCursorAtHead", "+X:1 +Y:2 +Z:1 f s n", "Z Z"},
    {"SortKeepsNoCursor", "+X:1 +Y:2 g9 s n #", "- - 2"},
    {"SortKeepsCount", "+A:1 +B:5 +C:2 s #", "3"},
    {"ClearThenInsertHoldsOnlyNewItems", "+A:1 +B:1 c # +C:1 # f n", "0 1 C -"},
    {"ClearResetsCursor", "+A:1 +B:1 f c n g0", "B - -"},
    {"TwoWalksInARowAgree", "+A:1 +B:2 s f n n f n n", "B A - B A -"},
};

// Test names come from the titles, so each title must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(ListTest, ListTest_Script, ::testing::ValuesIn(scriptCases),
                         [](const ::testing::TestParamInfo<ScriptCase> &info) { return info.param.title; });

TEST(ListTest, ClearDeletesItemsInListOrder)
{
    List<Item> list;
    for (const char *name : {"A", "B", "C"})
        list.insert(new Item(name, 0));
    // Earlier tests leave entries in the shared log; emptying it first keeps only this clear's
    // deletions.
    deleted.clear();
    list.clear();
    // Deletion follows the walk, head first, which is the reverse of insertion.
    EXPECT_EQ(deleted, (std::vector<std::string>{"C", "B", "A"}));
    deleted.clear();
    // A second clear on the emptied list must delete nothing.
    list.clear();
    EXPECT_TRUE(deleted.empty());
}

TEST(ListTest, DestructionRunsEachKindsDestructorInListOrder)
{
    deleted.clear();
    {
        List<Item> list;
        list.insert(new OwningItem("ext", 1));
        list.insert(new Item("plain", 2));
        list.insert(new ReversedItem("bin", 3));
    }
    // The last inserted item is deleted first, and the OwningItem runs both of its destructors.
    EXPECT_EQ(deleted, (std::vector<std::string>{"bin", "plain", "own:ext", "ext"}));
}

TEST(ListTest, LongListIsReleasedWithoutDeepRecursion)
{
    deleted.clear();
    {
        List<Item> list;
        // With 200000 nodes, a release that recursed once per node could run out of stack.
        for (int i = 0; i < 200000; i++)
            list.insert(new Item("", 0));
        EXPECT_EQ(list.count(), 200000);
    }
    EXPECT_EQ(deleted.size(), 200000u);
    // Empties the log so its 200000 entries do not carry into later tests.
    deleted.clear();
}

TEST(ListTest, SortUsesTheItemsOwnOrdering)
{
    // A list of a base type whose items override the ordering sorts by the
    // override, as a list of file-type kinds does.
    std::mt19937 random(7);
    for (int round = 0; round < 300; round++) {
        List<Item> list;
        // Sizes run from 0 to 39 and priorities from 0 to 3, so ties are frequent.
        int size = (int) (random() % 40);
        for (int i = 0; i < size; i++)
            list.insert(new ReversedItem(std::to_string(i), (int) (random() % 4)));
        std::vector<Item *> expected = walk(list);
        exchangeSort(expected);
        list.sort();
        std::vector<Item *> sorted = walk(list);
        ASSERT_EQ(sorted, expected) << "round " << round;
        // ReversedItem's ordering must leave the priorities ascending.
        for (size_t i = 1; i < sorted.size(); i++)
            ASSERT_LE(sorted[i - 1]->priority, sorted[i]->priority);
    }
}

struct SortCase {
    const char *title;
    int lists;
    int minSize;
    int maxSize;
    int keyRange;  // keys 0 .. keyRange-1; 0 means distinct keys
};

std::ostream &operator<<(std::ostream &out, const SortCase &c) { return out << c.title; }

class ListTest_Sort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ListTest_Sort, LeavesTheExchangeSortsOrder)
{
    const SortCase &c = GetParam();
    std::mt19937 random(1234);
    for (int round = 0; round < c.lists; round++) {
        // The size is drawn from minSize to maxSize inclusive; "0, 20" takes in the empty list.
        int size = c.minSize + (int) (random() % (unsigned) (c.maxSize - c.minSize + 1));
        std::vector<int> keys((size_t) size);
        for (int i = 0; i < size; i++)
            keys[(size_t) i] = c.keyRange > 0 ? (int) (random() % (unsigned) c.keyRange) : i;
        if (c.keyRange == 0)
            std::shuffle(keys.begin(), keys.end(), random);
        List<Item> list;
        for (int i = 0; i < size; i++)
            list.insert(new Item(std::to_string(i), keys[(size_t) i]));
        // The reference order is the exchange sort applied to the walk before List::sort runs.
        std::vector<Item *> expected = walk(list);
        exchangeSort(expected);
        list.sort();
        ASSERT_EQ(walk(list), expected) << "round " << round << ", " << size << " items";
        ASSERT_EQ(list.count(), size);
    }
}

// A keyRange of 1 gives all-equal keys, and a larger keyRange gives fewer ties per key.
const SortCase sortCases[] = {
    {"ShortListsTwoKeys", 2000, 0, 20, 2},
    {"ShortListsThreeKeys", 2000, 0, 20, 3},
    {"MediumListsFewKeys", 1000, 9, 80, 4},
    {"MediumListsManyTies", 1000, 9, 80, 12},
    {"MediumListsDistinctKeys", 300, 9, 80, 0},
    {"MediumListsAllEqual", 100, 9, 80, 1},
    {"LongListsDistinctKeys", 10, 1000, 2000, 0},
    {"LongListsAllEqual", 10, 1000, 2000, 1},
    {"LongListsFewKeys", 40, 1000, 2000, 5},
    {"LongListsRootManyKeys", 40, 1000, 2000, 40},
    {"LongListsPairs", 40, 1000, 2000, 700},
};

INSTANTIATE_TEST_SUITE_P(ListTest, ListTest_Sort, ::testing::ValuesIn(sortCases),
                         [](const ::testing::TestParamInfo<SortCase> &info) { return info.param.title; });

TEST(ListTest, SortsDirectoryEntriesAsTheExchangeSortDoes)
{
    // Directory-like: "..", directories and files, names that differ only in
    // case (equal keys), and a symbolic link counted as a file.
    std::mt19937 random(99);
    const char *stems[] = {"readme", "Makefile", "src", "a", "b", "Zeta", "zeta", "data"};
    for (int round = 0; round < 200; round++) {
        List<DirEntry> list;
        // Each round holds 2 to 151 entries.
        int size = 2 + (int) (random() % 150);
        bool dotDot = false;
        for (int i = 0; i < size; i++) {
            struct stat status;
            // Zeroed, so that only st_mode tells the kinds apart.
            memset(&status, 0, sizeof status);
            unsigned kind = random() % 3;
            status.st_mode = kind == 0 ? S_IFDIR : kind == 1 ? S_IFREG : S_IFLNK;
            std::string name = stems[random() % 8];
            // Raising the first letter makes names such as Zeta and zeta that differ only in case.
            if (random() % 2)
                name[0] = (char) toupper((unsigned char) name[0]);
            if (random() % 4 == 0)
                name += std::to_string(random() % 3);
            // At most one ".." per round, as in a real directory.
            if (!dotDot && random() % 20 == 0) {
                name = "..";
                dotDot = true;
            }
            list.insert(new DirEntry(name.c_str(), &status));
        }
        std::vector<DirEntry *> expected = walk(list);
        exchangeSort(expected);
        list.sort();
        ASSERT_EQ(walk(list), expected) << "round " << round;
    }
}

} // namespace
