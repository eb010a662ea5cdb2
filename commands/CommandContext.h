#ifndef TELVO_COMMANDS_COMMANDCONTEXT_H
#define TELVO_COMMANDS_COMMANDCONTEXT_H

class DirEntry;

// What an internal command receives: the double-clicked entry (or none), the
// active panel's selection when the command started, its line and its title.
class CommandContext {
public:
    DirEntry *entry;
    int *selectedPositions;
    int selectedCount;
    char *commandLine;
    char *title;

    CommandContext();

    // 1 when the 1-based position is one of the selected positions.
    int isSelected(int position) const;
};

#endif
