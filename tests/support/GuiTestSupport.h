#ifndef TELVO_TESTS_SUPPORT_GUITESTSUPPORT_H
#define TELVO_TESTS_SUPPORT_GUITESTSUPPORT_H

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>
#include <functional>
#include <string>

// Starts the toolkit as main does (log pipe, class "Telvo", fallback
// resources, title, size). Safe to call more than once; sanitizer reports
// still reach the terminal.
void startToolkitForTests();

// startToolkitForTests, then createMainWindow with the lists as they are.
void startMainWindowForTests();

// Moves what waits in the log pipe, and what appendLog holds back, into the
// log pane, then returns the whole text of the log pane (or, before the
// window exists, what the pipe held).
std::string logContents();

// Runs passes of the event loop until the predicate holds or the time is up;
// returns the predicate's last value. Each pass ends in the toolkit's wait,
// where its work procedures run, as in the program's loops.
bool runEventsUntil(const std::function<bool()> &done, int timeoutMs = 5000);

// Finds a widget anywhere below toplevel by name ("*CDQuestion"); NULL if none.
Widget findWidget(const char *name);

// After delayMs, waits for the dialog named dialogName (for example
// "CDQuestion") to show and presses the given button (XmDIALOG_OK_BUTTON or
// XmDIALOG_CANCEL_BUTTON). For a prompt, a non-NULL text is typed into its
// field first. A dialog that does not show fails the test (DialogPoller).
void answerDialogLater(const char *dialogName, unsigned char button, int delayMs = 50,
                       const char *text = nullptr);

// Presses a push button as a click would (its activate callbacks).
void pressButton(Widget button);

// A compound string as plain text: its text components, each separator (a
// line break) as "\n".
std::string plainText(XmString string);

// A compound-string resource of a widget as plain text, for example a
// label's XmNlabelString or a dialog's XmNmessageString.
std::string plainText(Widget widget, const char *resource);

// The whole text of a Text or TextField widget.
std::string textOf(Widget text);

// The title of a dialog's shell.
std::string shellTitle(Widget dialog);

#endif
