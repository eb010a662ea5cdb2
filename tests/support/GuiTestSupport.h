#ifndef TELVO_TESTS_SUPPORT_GUITESTSUPPORT_H
#define TELVO_TESTS_SUPPORT_GUITESTSUPPORT_H

#include <X11/Intrinsic.h>
#include <functional>
#include <string>

// Starts the toolkit as main does (log pipe, class "Telvo", fallback
// resources, title, size). Safe to call more than once.
void startToolkitForTests();

// startToolkitForTests, then createMainWindow with the lists as they are.
void startMainWindowForTests();

// Moves what waits in the log pipe into the log pane, then returns the whole
// text of the log pane (or, before the window exists, what the pipe held).
std::string logContents();

// Runs passes of the event loop until the predicate holds or the time is up;
// returns the predicate's last value.
bool runEventsUntil(const std::function<bool()> &done, int timeoutMs = 5000);

// Finds a widget anywhere below toplevel by name ("*CDQuestion"); NULL if none.
Widget findWidget(const char *name);

// After delayMs, finds the dialog named dialogName (for example "CDQuestion")
// and presses the given button (XmDIALOG_OK_BUTTON or XmDIALOG_CANCEL_BUTTON).
// For a prompt, a non-NULL text is typed into its field first.
void answerDialogLater(const char *dialogName, unsigned char button, int delayMs = 50,
                       const char *text = nullptr);

// Presses a push button as a click would (its activate callbacks).
void pressButton(Widget button);

// The label of a Label or button as plain text.
std::string labelText(Widget widget);

#endif
