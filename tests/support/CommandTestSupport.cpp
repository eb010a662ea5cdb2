/*
 * Helpers for command tests: they run a command function through a CommandEntry the way a
 * configured entry runs it, read the output view, and schedule answers to dialogs that show later
 * through whenDialogShows.
 */
#include "support/CommandTestSupport.h"

#include <Xm/MessageB.h>

#include "commands/CommandEntry.h"
#include "shell/globals.h"
#include "support/DialogPoller.h"
#include "support/GuiTestSupport.h"

int invokeCommand(CommandFunction function, const char *line, const char *title)
{
    CommandEntry entry(title, function, 0, line, nullptr);
    return entry.invoke(nullptr);
}

std::string viewText()
{
    // outputView.text stays null until the view is first opened, so an empty string stands for no
    // text yet.
    return outputView.text != nullptr ? textOf(outputView.text) : "";
}

bool viewShowing()
{
    return viewForm != nullptr && XtIsManaged(viewForm);
}

void readAndAnswerLater(const char *dialogName, unsigned char button, std::string *message, int *seen,
                        int delayMs)
{
    whenDialogShows(
        dialogName,
        [button, message, seen](Widget dialog) {
            *message = plainText(dialog, XmNmessageString);
            (*seen)++;
            // The message is read and counted before the press, since pressing the button may take
            // the dialog down.
            pressButton(XmMessageBoxGetChild(dialog, button));
        },
        delayMs);
}

void readTitleLater(const char *dialogName, std::string *title, int delayMs)
{
    whenDialogShows(dialogName, [title](Widget dialog) { *title = shellTitle(dialog); }, delayMs);
}

void readAndConfirmLater(const char *dialogName, std::string *message, int *seen, int delayMs)
{
    readAndAnswerLater(dialogName, XmDIALOG_OK_BUTTON, message, seen, delayMs);
}
