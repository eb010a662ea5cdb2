/*
 * Builds the list of internal command keywords from a fixed table and maps a configured keyword to
 * its function.
 */
#include "commands/CommandTable.h"

#include <cstring>

#include "commands/FileViewers.h"
#include "commands/ProcessRunner.h"
#include "commands/ProgramCommands.h"
#include "commands/SelectionCommands.h"

namespace {

struct Keyword {
    const char *name;
    CommandFunction function;
};

const Keyword keywords[] = {
    {"ABOUT", cmdAbout},
    {"EXIT", cmdExit},
    {"RESTART", cmdRestart},
    {"ASYNC", cmdAsync},
    {"SYNC", cmdSync},
    {"VIEW", cmdView},
    {"VIEWHEX", cmdViewHex},
    {"VIEWASCII", cmdViewAscii},
    {"READDIR", cmdReadDir},
    {"SELECTALL", cmdSelectAll},
    {"SELECTTOGGLE", cmdSelectToggle},
    {"SELECTWILDCARD", cmdSelectWildcard},
    {"DESELECTALL", cmdDeselectAll},
    {"LAUNCHBAR", cmdLaunchBar},
};

} // namespace

CommandTable::CommandTable()
{
    // Each row becomes a plain Command; sort then orders them by name ignoring case, which find
    // does not depend on.
    for (const Keyword &keyword : keywords)
        insert(new Command(keyword.name, keyword.function));
    sort();
}

CommandFunction CommandTable::find(const char *keyword)
{
    // Linear scan with strcmp, so "exit" finds nothing although sorting ignored case; the first
    // equal name wins.
    for (Command *command = first(); command != nullptr; command = next())
        if (strcmp(command->name, keyword) == 0)
            return command->function;
    return nullptr;
}
