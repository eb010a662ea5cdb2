#include "shell/Services.h"

#include <Xm/Text.h>
#include <X11/cursorfont.h>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "shell/CompoundString.h"
#include "shell/globals.h"
#include "util/BuildConfig.h"
#include "util/CopyString.h"

const char *const readyText = "Telvo " TELVO_VERSION " - Ready";
const char *const viewingText = "Viewing output - case-sensitive incremental search enabled";

namespace {

// What reaches the log before the log pane exists waits here.
std::string &pendingLog()
{
    static std::string pending;
    return pending;
}

} // namespace

void setStatus(const char *format, ...)
{
    char status[256];
    if (viewForm != nullptr && XtIsManaged(viewForm)) {
        snprintf(status, sizeof status, "%s", viewingText);
    } else if (format != nullptr) {
        va_list args;
        va_start(args, format);
        vsnprintf(status, sizeof status, format, args);
        va_end(args);
    } else {
        snprintf(status, sizeof status, "%s", readyText);
    }
    if (statusLabel == nullptr)
        return;
    XmString label = makeCompoundString(status);
    XtVaSetValues(statusLabel, XmNlabelString, label, nullptr);
    XmStringFree(label);
}

void appendLog(const char *text)
{
    if (logText == nullptr) {
        pendingLog() += text;
        return;
    }
    if (!pendingLog().empty()) {
        std::string early;
        early.swap(pendingLog());
        appendLog(early.c_str());
    }
    XmTextReplace(logText, logLength, logLength, (char *) text);
    logLength += (int) strlen(text);
}

void setBusy(int on)
{
    if (display == nullptr || toplevel == nullptr || !XtIsRealized(toplevel))
        return;
    if (on) {
        // One watch cursor at a time: a second "on" keeps the first.
        if (busyCursor != 0)
            return;
        busyCursor = XCreateFontCursor(display, XC_watch);
        XDefineCursor(display, XtWindow(toplevel), busyCursor);
        XFlush(display);
    } else if (busyCursor != 0) {
        XUndefineCursor(display, XtWindow(toplevel));
        XFreeCursor(display, busyCursor);
        busyCursor = 0;
    }
}

char *getUserName()
{
    struct passwd *entry = getpwuid(getuid());
    const char *name = entry != nullptr ? entry->pw_name : "UNKNOWN";
    return copyString(name);
}
