#ifndef TELVO_PANELS_NAMECACHE_H
#define TELVO_PANELS_NAMECACHE_H

// User or group names already looked up, by id: a directory of thousands of
// files usually has a handful of owners, and the databases are slow to ask.
// Emptied at the start of every fill, so each fill shows the databases as
// they were when it began.
class NameCache {
public:
    NameCache();

    // The name of id: from the cache, else from lookup (which returns NULL
    // when the database has no entry, and then the id printed with "%ld"
    // stands for the name, and *isNumber is set). The text stays valid until
    // the next call.
    const char *nameOf(long id, const char *(*lookup)(long id), bool *isNumber);
    void clear();

private:
    // Keeps a copy of name for id; a name too long to keep is simply not kept.
    void store(long id, const char *name, bool isNumber);

    static const int slots = 16;
    long ids[slots];
    char number[32];
    char names[slots][256];
    // A name that is the id's number: the database had none.
    bool numbers[slots];
    int used;
    int nextSlot;
};

#endif
