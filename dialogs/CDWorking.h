#ifndef TELVO_DIALOGS_CDWORKING_H
#define TELVO_DIALOGS_CDWORKING_H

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
};

#endif
