/*
 * Runs a configured binding: invoke fills a CommandContext from the active panel's selection, runs
 * the notify command, then calls the internal function; execute adds the busy state, an error
 * dialog for a nonzero code and a reread of both panels.
 */
#include "commands/CommandEntry.h"

#include <Xm/List.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/CommandContext.h"
#include "commands/ProcessRunner.h"
#include "dialogs/CDError.h"
#include "panels/ListBox.h"
#include "shell/Services.h"
#include "shell/globals.h"
#include "util/CopyString.h"
#include "util/Log.h"

CommandEntry::CommandEntry(const char *label, CommandFunction commandFunction, int entryPriority,
                           const char *line, const char *notifyCommand)
    : Command(label, commandFunction), commandLine(copyString(line)), notify(copyString(notifyCommand))
{
    // Set in the body because priority belongs to Command, whose constructor sets it to 0.
    priority = entryPriority;
}

CommandEntry::~CommandEntry()
{
    delete[] commandLine;
    delete[] notify;
}

int CommandEntry::precedes(const Command *other) const
{
    // Strictly greater wins: an entry of priority 5 precedes one of 3, and two entries of 3
    // precede neither way.
    return other->priority < priority ? 1 : 0;
}

int CommandEntry::invoke(DirEntry *entry)
{
    CommandContext context;

    // A copy of the positions: the widget's own array changes with the next
    // selection, and a command may select while it still reads the context.
    int *positions = nullptr;
    if (activeListBox != nullptr && activeListBox->listWidget != nullptr) {
        int *widgetPositions = nullptr;
        int count = 0;
        XtVaGetValues(activeListBox->listWidget, XmNselectedPositions, &widgetPositions,
                      XmNselectedPositionCount, &count, nullptr);
        if (widgetPositions != nullptr && count > 0) {
            positions = new int[count];
            memcpy(positions, widgetPositions, sizeof(int) * (size_t) count);
            context.selectedPositions = positions;
            context.selectedCount = count;
        }
    }
    context.title = name;
    context.commandLine = commandLine;
    context.entry = entry;

    // A failing notify command is only logged; the internal function still runs.
    if (notify != nullptr && runShellCommand(notify) != 0)
        logPrintf("Notify-Sequence '%s' failed!\n", notify);

    int rc = function(&context);
    // Freed only after function returns, since the context points into this copy.
    delete[] positions;
    return rc;
}

void CommandEntry::execute(DirEntry *entry)
{
    setBusy(1);
    int rc = invoke(entry);
    setBusy(0);

    if (rc != 0) {
        char message[1024];
        snprintf(message, sizeof message, "Command <%s> failed!\nError = %d", name, rc);
        CDError error("Execution Error", message);
        error.run();
    }

    // Both panels are reread whether or not the command failed.
    if (activeListBox != nullptr)
        activeListBox->reread();
    if (passiveListBox != nullptr)
        passiveListBox->reread();
}
