#include "panels/NameCache.h"

#include <cstring>

NameCache::NameCache() : used(0), nextSlot(0)
{
}

const char *NameCache::find(unsigned long id)
{
    for (int i = 0; i < used; i++)
        if (ids[i] == id)
            return names[i];
    return nullptr;
}

void NameCache::store(unsigned long id, const char *name)
{
    if (strlen(name) >= sizeof names[0])
        return;
    // Round robin once full: the oldest name makes room.
    int slot = nextSlot;
    nextSlot = (nextSlot + 1) % slots;
    if (used < slots)
        used++;
    ids[slot] = id;
    strcpy(names[slot], name);
}

void NameCache::clear()
{
    used = 0;
    nextSlot = 0;
}
