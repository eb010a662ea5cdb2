#include "commands/CommandTable.h"

CommandTable::CommandTable() {}

CommandFunction CommandTable::find(const char *) { return nullptr; }
