#include <gtest/gtest.h>

#include "util/List.h"

namespace {

struct Item {
    int key;
    int id;
    Item(int k, int i) : key(k), id(i) {}
    int precedes(const Item *other) const { return key > other->key ? 1 : 0; }
};

} // namespace

TEST(ListTest, EmptyListGivesNothing)
{
    List<Item> list;
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.get(0), nullptr);
    EXPECT_EQ(list.count(), 0);
}
