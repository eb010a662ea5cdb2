#ifndef TELVO_PANELS_NAMECACHE_H
#define TELVO_PANELS_NAMECACHE_H

// User or group names already looked up, by id: a directory of thousands of
// files usually has a handful of owners, and the databases are slow to ask.
// Emptied at the start of every fill, so each fill shows the databases as
// they were when it began.
class NameCache {
public:
    NameCache();

    // The name stored for id, or NULL.
    const char *find(unsigned long id);
    // Keeps a copy of name for id; a name too long to keep is simply not kept.
    void store(unsigned long id, const char *name);
    void clear();

private:
    static const int slots = 16;
    unsigned long ids[slots];
    char names[slots][256];
    int used;
    int nextSlot;
};

#endif
