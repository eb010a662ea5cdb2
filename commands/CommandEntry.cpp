#include "commands/CommandEntry.h"

#include <cstring>

static char *copyOrNull(const char *text)
{
    if (text == nullptr)
        return nullptr;
    char *copy = new char[strlen(text) + 1];
    strcpy(copy, text);
    return copy;
}

CommandEntry::CommandEntry(const char *label, CommandFunction commandFunction, int entryPriority,
                           const char *line, const char *notifyCommand)
    : Command(label, commandFunction), commandLine(copyOrNull(line)), notify(copyOrNull(notifyCommand))
{
    priority = entryPriority;
}

CommandEntry::~CommandEntry()
{
    delete[] commandLine;
    delete[] notify;
}

int CommandEntry::precedes(const Command *other) const
{
    return other->priority < priority ? 1 : 0;
}

int CommandEntry::invoke(DirEntry *) { return 0; }
void CommandEntry::execute(DirEntry *) {}
