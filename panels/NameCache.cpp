/*
 * Caches id-to-name pairs in 16 fixed slots searched in order; a miss asks lookup or prints the
 * id, keeps a copy through store and returns the uncached text.
 */
#include "panels/NameCache.h"

#include <cstdio>
#include <cstring>

NameCache::NameCache() : used(0), nextSlot(0)
{
}

const char *NameCache::nameOf(long id, const char *(*lookup)(long id), bool *isNumber)
{
    for (int i = 0; i < used; i++)
        if (ids[i] == id) {
            *isNumber = numbers[i];
            return names[i];
        }
    const char *name = lookup(id);
    *isNumber = name == nullptr;
    if (name == nullptr) {
        snprintf(number, sizeof number, "%ld", id);
        name = number;
    }
    store(id, name, *isNumber);
    return name;
}

void NameCache::store(long id, const char *name, bool isNumber)
{
    // A name too long for a slot is asked of lookup again on every call for its id.
    if (strlen(name) >= sizeof names[0])
        return;
    // Round robin once full: the oldest name makes room.
    int slot = nextSlot;
    nextSlot = (nextSlot + 1) % slots;
    if (used < slots)
        used++;
    ids[slot] = id;
    numbers[slot] = isNumber;
    strcpy(names[slot], name);
}

void NameCache::clear()
{
    // Old slot contents stay, but used = 0 hides them from nameOf.
    used = 0;
    nextSlot = 0;
}
