#include "shell/Services.h"

#include <Xm/Text.h>
#include <X11/cursorfont.h>
#include <algorithm>
#include <chrono>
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

// How much of the pane's oldest text to take away so that at most keep bytes
// remain: up to the next line start when one comes soon after that point.
size_t oldTextBeyond(size_t keep)
{
    size_t length = (size_t) logLength;
    if (length <= keep)
        return 0;
    size_t cut = length - keep;
    size_t searchEnd = std::min(length, cut + logLineSearch);
    char chunk[4096];
    // A cut behind the line end at or after cut - 1 keeps at most keep.
    for (size_t at = cut - 1; at < searchEnd;) {
        size_t want = std::min(sizeof chunk - 1, searchEnd - at);
        if (XmTextGetSubstring(logText, (XmTextPosition) at, (int) want, (int) sizeof chunk, chunk) !=
            XmCOPY_SUCCEEDED)
            break;
        const char *end = (const char *) memchr(chunk, '\n', want);
        if (end != nullptr)
            return at + (size_t) (end - chunk) + 1;
        at += want;
    }
    return cut;
}

// Text on its way into the pane: what reaches the log before the pane exists,
// and what appendLog holds back from a long last line.
struct HeldLog {
    std::string text;
    size_t lastLine = 0; // bytes after the pane's last line end
    bool idleQueued = false;
    bool timerQueued = false;
    // Until then, an idle pass leaves held text alone (see quietFactor).
    std::chrono::steady_clock::time_point quietUntil;
};

// A meter that writes a few bytes at a time, slower than the loop reads them,
// would have each of them put in alone at the next idle pass, and every
// insertion measures the whole long line again. After an insertion into a
// long line, held text waits for idle passes for quietFactor times as long
// as that insertion took, but never longer than quietLimit: the long line
// then takes about a twentieth of the time, and the pane still shows what
// comes within a moment.
const int quietFactor = 19;
const std::chrono::milliseconds quietLimit(2000);

HeldLog &heldLog()
{
    static HeldLog held;
    return held;
}

// The bytes after the pane's last line end; whoever empties the pane behind
// appendLog's back only shortens it.
size_t lastLineLength()
{
    HeldLog &held = heldLog();
    held.lastLine = std::min(held.lastLine, (size_t) logLength);
    return held.lastLine;
}

void insertLog(const char *text, size_t length)
{
    if (length > logTextKeep) {
        // Only the newest text of the text itself can stay.
        const char *start = text + (length - logTextKeep);
        const char *end = (const char *) memchr(start - 1, '\n', logLineSearch);
        if (end != nullptr && end + 1 < text + length)
            start = end + 1;
        length -= (size_t) (start - text);
        text = start;
        XmTextReplace(logText, 0, logLength, (char *) "");
        logLength = 0;
    } else if ((size_t) logLength + length > logTextLimit) {
        size_t cut = oldTextBeyond(logTextKeep - length);
        XmTextReplace(logText, 0, (XmTextPosition) cut, (char *) "");
        logLength -= (int) cut;
    }
    size_t lastLine = lastLineLength();
    HeldLog &held = heldLog();
    if (lastLine >= logLongLine) {
        auto start = std::chrono::steady_clock::now();
        XmTextReplace(logText, logLength, logLength, (char *) text);
        auto end = std::chrono::steady_clock::now();
        held.quietUntil = end + std::min<std::chrono::steady_clock::duration>(quietFactor * (end - start), quietLimit);
    } else {
        XmTextReplace(logText, logLength, logLength, (char *) text);
    }
    logLength += (int) length;
    const char *lineEnd = (const char *) memrchr(text, '\n', length);
    held.lastLine = lineEnd != nullptr ? (size_t) (text + length - lineEnd - 1) : lastLine + length;
}

void flushLogWhenQuiet(XtPointer, XtIntervalId *)
{
    heldLog().timerQueued = false;
    flushLog();
}

// Xt calls a work procedure only when no event, timer or input waits: when
// the loops have read what the pipes held.
Boolean flushLogWhenIdle(XtPointer)
{
    HeldLog &held = heldLog();
    held.idleQueued = false;
    auto now = std::chrono::steady_clock::now();
    if (now >= held.quietUntil) {
        flushLog();
    } else if (!held.timerQueued) {
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(held.quietUntil - now);
        XtAppAddTimeOut(appContext, (unsigned long) wait.count(), flushLogWhenQuiet, nullptr);
        held.timerQueued = true;
    }
    return True;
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
    HeldLog &held = heldLog();
    size_t length = strlen(text);
    if (length == 0 && held.text.empty())
        return;
    if (logText == nullptr) {
        held.text.append(text, length);
        return;
    }
    // Text for a long last line waits (see logLongLine).
    bool goesInNow = memchr(text, '\n', length) != nullptr || lastLineLength() < logLongLine ||
                     held.text.size() + length >= lastLineLength();
    if (goesInNow && held.text.empty()) {
        insertLog(text, length);
        return;
    }
    held.text.append(text, length);
    if (goesInNow) {
        flushLog();
        return;
    }
    if (!held.idleQueued && !held.timerQueued) {
        XtAppAddWorkProc(appContext, flushLogWhenIdle, nullptr);
        held.idleQueued = true;
    }
}

void flushLog()
{
    HeldLog &held = heldLog();
    if (logText == nullptr || held.text.empty())
        return;
    std::string text;
    text.swap(held.text);
    insertLog(text.c_str(), text.size());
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
