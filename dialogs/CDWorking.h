#ifndef TELVO_DIALOGS_CDWORKING_H
#define TELVO_DIALOGS_CDWORKING_H

#include <cstddef>

#include "dialogs/CDialog.h"

// The working dialog of a synchronous command: one button ("Abort"), and a
// loop of its own that drains the log and output pipes and reads the status pipe.
class CDWorking : public CDialog {
public:
    int pid;

    CDWorking(const char *title, const char *messageText);

    // dialogAborted when the button was pressed, dialogCommandEnded when the
    // command has ended.
    int waitForCommand(int statusFd);

    // What one pass takes at most from each output pipe, so that a command
    // writing without end cannot starve the toolkit (and the button). As
    // much as SYNC's output pipe holds (pipeSize): a pass then empties it.
    static size_t passLimit;
};

#endif
