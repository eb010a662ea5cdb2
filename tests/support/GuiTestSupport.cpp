#include "support/GuiTestSupport.h"

#include <Xm/MessageB.h>
#include <Xm/PushB.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <unistd.h>

#include "shell/EventLoop.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/globals.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TELVO_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TELVO_TEST_ASAN 1
#endif
#ifdef TELVO_TEST_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

std::string earlyLog;

struct PendingAnswer {
    std::string dialogName;
    unsigned char button;
    std::string text;
    bool typeText;
};

void answerNow(XtPointer clientData, XtIntervalId *)
{
    PendingAnswer *answer = static_cast<PendingAnswer *>(clientData);
    std::string pattern = "*" + answer->dialogName;
    Widget dialog = findWidget(pattern.c_str());
    if (dialog == nullptr) {
        // Not up yet: look again shortly.
        XtAppAddTimeOut(appContext, 20, answerNow, clientData);
        return;
    }
    if (answer->typeText) {
        Widget field = XmSelectionBoxGetChild(dialog, XmDIALOG_TEXT);
        XmTextSetString(field, (char *) answer->text.c_str());
    }
    Widget button = answer->dialogName == "CDPrompt"
                        ? XmSelectionBoxGetChild(dialog, answer->button)
                        : XmMessageBoxGetChild(dialog, answer->button);
    delete answer;
    pressButton(button);
}

} // namespace

void startToolkitForTests()
{
    if (toplevel != nullptr)
        return;
    if (setUpLogPipe() != 0)
        abort();
#ifdef TELVO_TEST_ASAN
    // Sanitizer reports must reach the terminal, not the log pipe.
    __sanitizer_set_report_fd(reinterpret_cast<void *>(static_cast<intptr_t>(startupStderr)));
#endif
    static char name[] = "telvo";
    static char *argv[] = {name, nullptr};
    static int argc = 1;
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
    if (logText == nullptr) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(logFd, buffer, sizeof buffer)) > 0)
            earlyLog.append(buffer, (size_t) n);
        return earlyLog;
    }
    drainLogPipe((size_t) -1);
    char *value = XmTextGetString(logText);
    std::string text(value);
    XtFree(value);
    return text;
}

bool runEventsUntil(const std::function<bool()> &done, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return done();
        XtInputMask mask;
        while ((mask = XtAppPending(appContext)) != 0)
            XtAppProcessEvent(appContext, mask);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

Widget findWidget(const char *name)
{
    if (toplevel == nullptr)
        return nullptr;
    return XtNameToWidget(toplevel, name);
}

void answerDialogLater(const char *dialogName, unsigned char button, int delayMs, const char *text)
{
    PendingAnswer *answer = new PendingAnswer{dialogName, button, text ? text : "", text != nullptr};
    XtAppAddTimeOut(appContext, (unsigned long) delayMs, answerNow, answer);
}

void pressButton(Widget button)
{
    XButtonEvent event;
    memset(&event, 0, sizeof event);
    event.type = ButtonRelease;
    event.display = display;
    event.window = XtWindow(button);
    XmPushButtonCallbackStruct data;
    memset(&data, 0, sizeof data);
    data.reason = XmCR_ACTIVATE;
    data.event = (XEvent *) &event;
    data.click_count = 1;
    XtCallCallbacks(button, XmNactivateCallback, &data);
}

std::string labelText(Widget widget)
{
    XmString label = nullptr;
    XtVaGetValues(widget, XmNlabelString, &label, nullptr);
    char *text = (char *) XmStringUnparse(label, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                          XmOUTPUT_ALL);
    std::string result = text ? text : "";
    XtFree(text);
    XmStringFree(label);
    return result;
}
