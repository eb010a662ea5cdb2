#ifndef TELVO_COMMANDS_COMMANDENTRYLIST_H
#define TELVO_COMMANDS_COMMANDENTRYLIST_H

#include "commands/CommandEntry.h"
#include "util/List.h"

// The button row, the popup menu and each user menu's items. Owns its
// entries; the list's destructor deletes them through their virtual destructor.
class CommandEntryList : public List<CommandEntry> {
public:
    CommandEntryList() = default;
};

#endif
