#include <gtest/gtest.h>

#include <string>

#include "panels/NameCache.h"

namespace {

int lookups = 0;

// Even ids have a name, odd ones have none; 100 has a name of digits.
const char *lookup(long id)
{
    static std::string name;
    lookups++;
    if (id % 2 != 0)
        return nullptr;
    name = id == 100 ? "4242" : "user" + std::to_string(id);
    return name.c_str();
}

std::string expectedName(long id)
{
    return id % 2 != 0 ? std::to_string(id) : "user" + std::to_string(id);
}

// The name of id and whether the cache said it is the id's number.
std::string nameOf(NameCache &cache, long id, bool *isNumber)
{
    *isNumber = !(id % 2 != 0); // the opposite of what is expected, so that an unset flag shows
    return cache.nameOf(id, lookup, isNumber);
}

} // namespace

TEST(NameCacheTest, GivesEachIdItsOwnNameAndAsksOncePerFill)
{
    NameCache cache;
    bool isNumber = false;
    lookups = 0;
    for (int round = 0; round < 2; round++) {
        EXPECT_EQ(nameOf(cache, 4, &isNumber), "user4");
        EXPECT_FALSE(isNumber);
        EXPECT_EQ(nameOf(cache, 7, &isNumber), "7");
        EXPECT_TRUE(isNumber);
        // Digits from the database are a name, not a number.
        EXPECT_EQ(nameOf(cache, 100, &isNumber), "4242");
        EXPECT_FALSE(isNumber);
    }
    EXPECT_EQ(lookups, 3);

    // More owners than the cache keeps: names still belong to their ids.
    for (int round = 0; round < 2; round++)
        for (long id = 0; id < 40; id++) {
            EXPECT_EQ(nameOf(cache, id, &isNumber), expectedName(id)) << id;
            EXPECT_EQ(isNumber, id % 2 != 0) << id;
        }
    EXPECT_EQ(nameOf(cache, -2, &isNumber), "user-2");

    cache.clear();
    lookups = 0;
    EXPECT_EQ(nameOf(cache, 4, &isNumber), "user4");
    EXPECT_EQ(lookups, 1);
}
