#ifndef TELVO_TESTS_SUPPORT_DIALOGTESTSUPPORT_H
#define TELVO_TESTS_SUPPORT_DIALOGTESTSUPPORT_H

#include <X11/Intrinsic.h>
#include <functional>

// After delayMs, runs the action from a toolkit timer, that is, from inside
// whatever loop is running then (a dialog's, a working dialog's).
void runLater(int delayMs, std::function<void()> action);

// After delayMs, waits for the dialog named dialogName to show and sends its
// shell the window manager's close request (WM_DELETE_WINDOW), as a click on
// the window's close box would.
void closeDialogLater(const char *dialogName, int delayMs = 50);

// After delayMs, waits for the dialog named dialogName to show and presses
// Escape in it as the keyboard would: a KeyPress of the Escape key sent to
// the X window of the dialog's focus widget, so that it goes through the
// widgets' own translations. Then it watches result, which the dialog's loop
// waits on: a dialog hidden while result is still open fails the test, and
// result is set to -1 so that the loop ends rather than wait for ever.
void escapeDialogLater(const char *dialogName, int *result, int delayMs = 50);

// Runs the action from inside the toolkit's event dispatch, as a user's
// click reaches a callback: a widget destroyed there goes only once the
// event is done, not under the callback that destroys it.
void runInDispatch(std::function<void()> action);

// Sends the window manager's close request to a shell right away.
void sendWindowManagerClose(Widget shell);

#endif
