#include "support/DialogTestSupport.h"

#include <Xm/AtomMgr.h>
#include <Xm/Xm.h>
#include <cstring>

#include "shell/globals.h"
#include "support/DialogPoller.h"
#include "support/GuiTestSupport.h"

namespace {

void runAction(XtPointer clientData, XtIntervalId *)
{
    std::function<void()> *action = static_cast<std::function<void()> *>(clientData);
    (*action)();
    delete action;
}

struct DispatchedAction {
    std::function<void()> action;
    bool done;
};

Atom dispatchAtom()
{
    return XmInternAtom(display, (String) "TELVO_TEST_DISPATCH", False);
}

void runDispatchedAction(Widget, XtPointer clientData, XEvent *event, Boolean *)
{
    DispatchedAction *dispatched = static_cast<DispatchedAction *>(clientData);
    if (event->type != ClientMessage || event->xclient.message_type != dispatchAtom() || dispatched->done)
        return;
    dispatched->done = true;
    dispatched->action();
}

} // namespace

void runInDispatch(std::function<void()> action)
{
    DispatchedAction dispatched{std::move(action), false};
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
    runEventsUntil([&] { return dispatched.done; });
    XtRemoveEventHandler(toplevel, NoEventMask, True, runDispatchedAction, &dispatched);
}

void runLater(int delayMs, std::function<void()> action)
{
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
    event.xclient.data.l[0] = (long) XmInternAtom(display, (String) "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, XtWindow(shell), False, NoEventMask, &event);
    XFlush(display);
}

void closeDialogLater(const char *dialogName, int delayMs)
{
    whenDialogShows(dialogName, [](Widget dialog) { sendWindowManagerClose(XtParent(dialog)); }, delayMs);
}
