#include "panels/OutputFormat.h"

#include <cstdio>

#include "panels/DirEntry.h"

OutputFormat::OutputFormat() : match(nullptr)
{
    text[0] = '\0';
}

OutputFormat::~OutputFormat() = default;

int OutputFormat::format(const DirEntry *entry, const char *, const char *)
{
    snprintf(text, sizeof text, "%s", entry->name);
    return 1;
}
