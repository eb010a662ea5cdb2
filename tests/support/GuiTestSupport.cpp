/*
 * Starts the toolkit and the main window once for the tests and lets them drive it: it runs the
 * event loop until a condition holds, finds widgets by name, presses buttons and answers dialogs
 * through DialogPoller, and reads back log, text and compound-string contents. Until the log pane
 * exists, the log is read straight from logFd and kept in earlyLog; after that it is drained into
 * the pane and read from there.
 */
#include "support/GuiTestSupport.h"

#include <Xm/MessageB.h>
#include <Xm/PushB.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <chrono>
#include <cstring>
#include <unistd.h>

#include "shell/PipeDrain.h"
#include "shell/MainWindow.h"
#include "shell/Services.h"
#include "shell/Startup.h"
#include "shell/globals.h"
#include "support/DialogPoller.h"
#include "support/LogCapture.h"

namespace {

// Log text read from the pipe before the log pane exists; it accumulates, so each call returns all
// of it.
std::string earlyLog;

// Lets runEventsUntil know that its 1 ms timer fired and must not be removed.
void timerFired(XtPointer fired, XtIntervalId *)
{
    *static_cast<int *>(fired) = 1;
}

} // namespace

void startToolkitForTests()
{
    // A non-null toplevel means that the toolkit is already up, so a second call does nothing.
    if (toplevel != nullptr)
        return;
    startLogCaptureForTests();
    // static so the arguments stay valid for the life of the process, whatever initToolkit keeps
    // of them.
    static char name[] = "telvo";
    static char *argv[] = {name, nullptr};
    static int argc = 1;
    // Without a toolkit no GUI test can run, so the process stops here.
    if (initToolkit(&argc, argv) != 0)
        abort();
}

void startMainWindowForTests()
{
    startToolkitForTests();
    if (mainWindow == nullptr)
        createMainWindow();
}

std::string logContents()
{
    // Before the pane exists the pipe is read until read returns 0 or fails, and earlyLog gains
    // what came.
    if (logText == nullptr) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(logFd, buffer, sizeof buffer)) > 0)
            earlyLog.append(buffer, (size_t) n);
        return earlyLog;
    }
    // The largest size_t as the limit, so nothing that waits in the pipe is held back.
    drainLogPipe((size_t) -1);
    flushLog();
    return textOf(logText);
}

bool runEventsUntil(const std::function<bool()> &done, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The predicate is checked before each pass, so one that already holds returns at once without
    // running events.
    while (!done()) {
        // On timeout the predicate decides the result, so a condition met during the last pass
        // still counts.
        if (std::chrono::steady_clock::now() > deadline)
            return done();
        XtInputMask mask;
        // Handles all pending input, timers and events without blocking.
        while ((mask = XtAppPending(appContext)) != 0)
            XtAppProcessEvent(appContext, mask);
        // The loops' wait: the toolkit's work procedures run, then it sleeps
        // until something comes, here 1 ms at most.
        int fired = 0;
        // The 1 ms timer bounds the blocking call below, so the deadline is looked at again soon
        // even when nothing happens.
        XtIntervalId timer = XtAppAddTimeOut(appContext, 1, timerFired, &fired);
        XtAppProcessEvent(appContext, XtIMAll);
        // A timer that has not fired still holds the address of fired, a local; it is removed so
        // that it cannot write there later.
        if (!fired)
            XtRemoveTimeOut(timer);
    }
    return true;
}

Widget findWidget(const char *name)
{
    // Before the toolkit starts there is nothing to search.
    if (toplevel == nullptr)
        return nullptr;
    return XtNameToWidget(toplevel, name);
}

void answerDialogLater(const char *dialogName, unsigned char button, int delayMs, const char *text)
{
    // Prompts are selection boxes and the other dialogs message boxes; the button child is looked
    // up with the matching function.
    bool isPrompt = strcmp(dialogName, "CDPrompt") == 0;
    bool typeText = text != nullptr;
    // Copied so that the lambda keeps the text after the caller's buffer may be gone.
    std::string typed = typeText ? text : "";
    whenDialogShows(
        dialogName,
        [isPrompt, button, typeText, typed](Widget dialog) {
            // Typed before the press, so the callbacks see the new text.
            if (typeText)
                XmTextSetString(XmSelectionBoxGetChild(dialog, XmDIALOG_TEXT), (char *) typed.c_str());
            pressButton(isPrompt ? XmSelectionBoxGetChild(dialog, button)
                                 : XmMessageBoxGetChild(dialog, button));
        },
        delayMs);
}

void pressButton(Widget button)
{
    XButtonEvent event;
    memset(&event, 0, sizeof event);
    // A ButtonRelease is passed as the event, so callbacks that read it find a display and a
    // window.
    event.type = ButtonRelease;
    event.display = display;
    event.window = XtWindow(button);
    XmPushButtonCallbackStruct data;
    memset(&data, 0, sizeof data);
    data.reason = XmCR_ACTIVATE;
    data.event = (XEvent *) &event;
    data.click_count = 1;
    // Calls the activate callbacks directly; no X event is sent, so the button's translations and
    // arming do not run.
    XtCallCallbacks(button, XmNactivateCallback, &data);
}

std::string plainText(XmString string)
{
    std::string result;
    _XmStringContext context;
    if (!XmStringInitContext(&context, string))
        return result;
    unsigned int length;
    XtPointer value;
    XmStringComponentType type;
    while ((type = XmStringGetNextTriple(context, &length, &value)) != XmSTRING_COMPONENT_END) {
        // Text components are appended and separators become a line break; other components such
        // as tags are skipped.
        if (type == XmSTRING_COMPONENT_TEXT || type == XmSTRING_COMPONENT_LOCALE_TEXT)
            result.append((const char *) value, length);
        else if (type == XmSTRING_COMPONENT_SEPARATOR)
            result += '\n';
        // Each value handed out by XmStringGetNextTriple is the caller's to free.
        XtFree((char *) value);
    }
    XmStringFreeContext(context);
    return result;
}

std::string plainText(Widget widget, const char *resource)
{
    XmString string = nullptr;
    // Getting a compound-string resource returns a copy, which is freed below.
    XtVaGetValues(widget, resource, &string, nullptr);
    std::string result = plainText(string);
    XmStringFree(string);
    return result;
}

std::string textOf(Widget text)
{
    char *value = XmTextGetString(text);
    std::string result = value != nullptr ? value : "";
    // XmTextGetString returns allocated memory that must be freed with XtFree.
    XtFree(value);
    return result;
}

std::string shellTitle(Widget dialog)
{
    char *title = nullptr;
    XtVaGetValues(XtParent(dialog), XmNtitle, &title, nullptr);
    // Not freed: getting a String resource returns the shell's own string.
    return title != nullptr ? title : "";
}
