/*
 * Starts every context empty and answers selection membership by a linear scan of the stored
 * positions.
 */
#include "commands/CommandContext.h"

CommandContext::CommandContext()
    : entry(nullptr), selectedPositions(nullptr), selectedCount(0), commandLine(nullptr), title(nullptr)
{
}

int CommandContext::isSelected(int position) const
{
    for (int i = 0; i < selectedCount; i++)
        if (selectedPositions[i] == position)
            return 1;
    return 0;
}
