// GoogleTest before any X header, which defines None as a macro.
#include <gtest/gtest.h>

#include "support/DialogTestSupport.h"

#include <X11/keysym.h>
#include <Xm/AtomMgr.h>
#include <Xm/Xm.h>
#include <cstring>
#include <string>

#include "shell/globals.h"
#include "support/DialogPoller.h"
#include "support/GuiTestSupport.h"

namespace {

// Timer callback for runLater: an Xt timeout fires once, so the heap-held action runs and is freed
// one time.
void runAction(XtPointer clientData, XtIntervalId *)
{
    std::function<void()> *action = static_cast<std::function<void()> *>(clientData);
    (*action)();
    delete action;
}

// Shared between runInDispatch, on whose stack it lives, and the event handler that runs the
// action.
struct DispatchedAction {
    std::function<void()> action;
    bool done;
};

// Tags the client message that runInDispatch sends, so that the handler can tell it from other
// client messages.
Atom dispatchAtom()
{
    return XmInternAtom(display, (String) "TELVO_TEST_DISPATCH", False);
}

void runDispatchedAction(Widget, XtPointer clientData, XEvent *event, Boolean *)
{
    DispatchedAction *dispatched = static_cast<DispatchedAction *>(clientData);
    // The handler receives every non-maskable event on toplevel; anything but this message, or a
    // repeat of it, is ignored.
    if (event->type != ClientMessage || event->xclient.message_type != dispatchAtom() || dispatched->done)
        return;
    // done is set before the action runs, so the action cannot run twice even if it dispatches
    // events itself, and runEventsUntil sees it as taken.
    dispatched->done = true;
    dispatched->action();
}

// Presses Escape in a dialog once it shows, then watches its result until set.
class EscapeWatch : public DialogPoller {
public:
    EscapeWatch(const char *dialogName, int *result)
        : DialogPoller(std::string("an answer to Escape in the dialog \"") + dialogName + "\""),
          name(dialogName), result(result)
    {
    }

protected:
    bool poll() override
    {
        // First phase: find the dialog and hook its destruction, so that the watch goes if the
        // dialog goes first.
        if (dialog == nullptr) {
            dialog = showingDialog(name.c_str());
            if (dialog == nullptr)
                return false;
            XtAddCallback(dialog, XmNdestroyCallback, dialogDestroyed, this);
        }
        // Second phase: Escape is pressed only once the focus is on a widget inside the dialog;
        // until then the shell's window is given the input focus and the next tick looks again.
        if (!pressed) {
            Widget focus = XmGetFocusWidget(dialog);
            if (focus != nullptr && focus != dialog) {
                pressEscape(focus);
                pressed = true;
            } else if (viewable(XtParent(dialog))) {
                // A key goes where the keyboard focus is: the dialog's window
                // takes it, as a window manager or the pointer gives it.
                XSetInputFocus(display, XtWindow(XtParent(dialog)), RevertToParent, CurrentTime);
            }
            // Even after the press, result is only looked at from the next tick on.
            return false;
        }
        if (*result != 0)
            return true;
        // Hidden while result is still 0 means that nothing will end the loop; -1 ends it, so the
        // test fails rather than hangs.
        if (!XtIsManaged(dialog)) {
            ADD_FAILURE() << "Escape hid the dialog \"" << name << "\" while its loop still waits for it";
            *result = -1;
            return true;
        }
        return false;
    }

    // Given up: the loop is ended all the same.
    void finished() override
    {
        // Reached on success or after bound seconds; a result still 0 is forced to -1 so that the
        // dialog's loop ends.
        if (*result == 0)
            *result = -1;
        // The destroy callback is removed first; otherwise destroying the dialog later would
        // delete this watch a second time.
        if (dialog != nullptr)
            XtRemoveCallback(dialog, XmNdestroyCallback, dialogDestroyed, this);
        delete this;
    }

    // The loop may end, and its owner destroy the dialog with its result,
    // before the next look: the watch ends with them.
    static void dialogDestroyed(Widget, XtPointer clientData, XtPointer)
    {
        // The poller's destructor stops the timer, so no tick reaches the freed watch.
        delete static_cast<EscapeWatch *>(clientData);
    }

private:
    std::string name;
    int *result;
    Widget dialog = nullptr;
    bool pressed = false;

    // Viewable means realized and mapped with all of its ancestors; X refuses to set the input
    // focus to a window that is not viewable.
    static bool viewable(Widget shell)
    {
        XWindowAttributes attributes;
        return XtIsRealized(shell) && XGetWindowAttributes(display, XtWindow(shell), &attributes) != 0 &&
               attributes.map_state == IsViewable;
    }

    // A synthetic KeyPress sent to the focus widget's window, so the widget's own translations
    // handle it as they would a real key.
    static void pressEscape(Widget focus)
    {
        XEvent event;
        memset(&event, 0, sizeof event);
        event.xkey.type = KeyPress;
        event.xkey.display = display;
        event.xkey.window = XtWindowOfObject(focus);
        event.xkey.root = RootWindowOfScreen(XtScreenOfObject(focus));
        event.xkey.time = CurrentTime;
        // The keycode comes from the keysym, so the press follows the display's keyboard map.
        event.xkey.keycode = XKeysymToKeycode(display, XK_Escape);
        event.xkey.same_screen = True;
        XSendEvent(display, event.xkey.window, False, NoEventMask, &event);
        // Sends the request to the server now instead of whenever the output buffer next empties.
        XFlush(display);
    }
};

} // namespace

void escapeDialogLater(const char *dialogName, int *result, int delayMs)
{
    (new EscapeWatch(dialogName, result))->start(delayMs);
}

void runInDispatch(std::function<void()> action)
{
    // dispatched lives on this stack; the handler is removed below before the function returns.
    DispatchedAction dispatched{std::move(action), false};
    // Registered with NoEventMask and nonmaskable set, so that only non-maskable events,
    // ClientMessage among them, reach the handler.
    XtAddEventHandler(toplevel, NoEventMask, True, runDispatchedAction, &dispatched);
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = XtWindow(toplevel);
    event.xclient.message_type = dispatchAtom();
    event.xclient.format = 32;
    XSendEvent(display, XtWindow(toplevel), False, NoEventMask, &event);
    XFlush(display);
    // The message makes a round trip through the server, so the action runs from the toolkit's
    // event dispatch; the wait uses the default timeout of runEventsUntil.
    runEventsUntil([&] { return dispatched.done; });
    XtRemoveEventHandler(toplevel, NoEventMask, True, runDispatchedAction, &dispatched);
}

void runLater(int delayMs, std::function<void()> action)
{
    // Copied to the heap because the timer outlives this call; runAction frees the copy.
    XtAppAddTimeOut(appContext, (unsigned long) delayMs, runAction,
                    new std::function<void()>(std::move(action)));
}

void sendWindowManagerClose(Widget shell)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = XtWindow(shell);
    event.xclient.message_type = XmInternAtom(display, (String) "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The first data word names the protocol; WM_DELETE_WINDOW there is the close request, as a
    // window manager sends it.
    event.xclient.data.l[0] = (long) XmInternAtom(display, (String) "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, XtWindow(shell), False, NoEventMask, &event);
    XFlush(display);
}

void closeDialogLater(const char *dialogName, int delayMs)
{
    // XtParent gives the dialog's shell, the window that takes the window manager's protocols.
    whenDialogShows(dialogName, [](Widget dialog) { sendWindowManagerClose(XtParent(dialog)); }, delayMs);
}
