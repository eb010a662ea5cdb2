#include <gtest/gtest.h>

#include <string>

#include "panels/NameCache.h"

namespace {

int lookups = 0;

// Even ids have a name, odd ones have none.
const char *lookup(long id)
{
    static std::string name;
    lookups++;
    if (id % 2 != 0)
        return nullptr;
    name = "user" + std::to_string(id);
    return name.c_str();
}

std::string expectedName(long id)
{
    return id % 2 != 0 ? std::to_string(id) : "user" + std::to_string(id);
}

} // namespace

TEST(NameCacheTest, GivesEachIdItsOwnNameAndAsksOncePerFill)
{
    NameCache cache;
    lookups = 0;
    EXPECT_STREQ(cache.nameOf(4, lookup), "user4");
    EXPECT_STREQ(cache.nameOf(4, lookup), "user4");
    EXPECT_STREQ(cache.nameOf(7, lookup), "7");
    EXPECT_STREQ(cache.nameOf(7, lookup), "7");
    EXPECT_EQ(lookups, 2);

    // More owners than the cache keeps: names still belong to their ids.
    for (int round = 0; round < 2; round++)
        for (long id = 0; id < 40; id++)
            EXPECT_EQ(cache.nameOf(id, lookup), expectedName(id)) << id;
    EXPECT_STREQ(cache.nameOf(-2, lookup), "user-2");

    cache.clear();
    lookups = 0;
    EXPECT_STREQ(cache.nameOf(4, lookup), "user4");
    EXPECT_EQ(lookups, 1);
}
