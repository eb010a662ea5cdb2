#ifndef TELVO_TESTS_SUPPORT_COMMANDTESTSUPPORT_H
#define TELVO_TESTS_SUPPORT_COMMANDTESTSUPPORT_H

#include <Xm/Xm.h>
#include <string>

#include "commands/Command.h"

// Runs an internal command as a configured entry named title with the given
// command line would (CommandEntry::invoke), and returns its result.
int invokeCommand(CommandFunction function, const char *line, const char *title = "Runner");

// The whole text of the output view ("" before it was first opened).
std::string viewText();

// True when the output view shows in place of the panels.
bool viewShowing();

// After delayMs, waits for the dialog named dialogName to show, reads its
// message (its messageString, line breaks as "\n") into *message and presses
// the given button (XmDIALOG_OK_BUTTON or XmDIALOG_CANCEL_BUTTON); *seen
// counts the dialogs answered this way.
void readAndAnswerLater(const char *dialogName, unsigned char button, std::string *message, int *seen,
                        int delayMs = 50);
void readAndConfirmLater(const char *dialogName, std::string *message, int *seen, int delayMs = 50);

// The title of the shell of the dialog named dialogName, read when it shows.
void readTitleLater(const char *dialogName, std::string *title, int delayMs = 20);

#endif
