#include "support/DialogTestSupport.h"

#include <Xm/AtomMgr.h>
#include <Xm/Xm.h>
#include <cstring>
#include <string>

#include "shell/globals.h"
#include "support/GuiTestSupport.h"

namespace {

void runAction(XtPointer clientData, XtIntervalId *)
{
    std::function<void()> *action = static_cast<std::function<void()> *>(clientData);
    (*action)();
    delete action;
}

} // namespace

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
    std::string pattern = std::string("*") + dialogName;
    runLater(delayMs, [pattern]() {
        Widget dialog = findWidget(pattern.c_str());
        if (dialog == nullptr || !XtIsRealized(XtParent(dialog))) {
            // Not up yet: look again shortly.
            closeDialogLater(pattern.c_str() + 1, 20);
            return;
        }
        sendWindowManagerClose(XtParent(dialog));
    });
}
