#include "dialogs/CDWorking.h"

#include <X11/IntrinsicP.h>
#include <Xm/MessageB.h>
#include <cstdint>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>

#include "commands/StatusPipe.h"
#include "shell/CompoundString.h"
#include "shell/EventLoop.h"
#include "shell/PipeDrain.h"
#include "shell/StopSignals.h"
#include "shell/globals.h"

namespace {

// The message box hands its own okLabelString to the OK button, which hides
// whatever the resource database says about the button's labelString. Look
// the label up as the button would, and give it to the box.
void applyButtonLabelResource(Widget dialog)
{
    Widget button = XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON);
    String label = nullptr;
    XtResource resource = {(String) XmNlabelString, (String) XmCLabelString, (String) XmRString,
                           sizeof(String), 0, (String) XmRImmediate, nullptr};
    XtGetSubresources(XtParent(button), (XtPointer) &label, XtName(button),
                      XtClass(button)->core_class.class_name, &resource, 1, nullptr, 0);
    if (label == nullptr)
        return;
    XmString okLabel = makeCompoundString(label);
    XtVaSetValues(dialog, XmNokLabelString, okLabel, nullptr);
    XmStringFree(okLabel);
}

// Bytes waiting in a pipe right now; 0 when it cannot be told.
size_t waitingBytes(int fd)
{
    int count = 0;
    if (fd < 0 || ioctl(fd, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return (size_t) count;
}

} // namespace

CDWorking::CDWorking(const char *title, const char *messageText) : CDialog(title, messageText), pid(0)
{
    dialog = XmCreateWorkingDialog(toplevel, (String) "CDWorking", args, (Cardinal) argCount);
    applyButtonLabelResource(dialog);
    show(CDialog::okCallback, nullptr, nullptr);
}

int CDWorking::waitForCommand(int statusFd)
{
    // A status word counts only once all four bytes are in; a piece of one
    // is kept for the next pass.
    unsigned char word[sizeof(StatusWord)];
    size_t wordFill = 0;

    pid = 0;
    int idle = 0;
    // Once the intermediate process is gone without its end marker, the
    // pipe's end would wake every wait at once: it is no longer watched.
    int statusOpen = 1;
    while (result == dialogOpen) {
        endOnStopSignal();
        // Only a pass that found nothing sleeps: while output streams in, a
        // sleep would only hold the command back.
        if (idle)
            waitForInput(statusOpen ? statusFd : -1);
        int busy = dispatchPending();
        if (drainLogPipe(drainPassLimit) + drainViewPipe(drainPassLimit) > 0)
            busy = 1;

        ssize_t n = read(statusFd, word + wordFill, sizeof word - wordFill);
        if (n == 0)
            statusOpen = 0;
        idle = !busy && n <= 0;
        if (n <= 0)
            continue;
        wordFill += (size_t) n;
        if (wordFill < sizeof word)
            continue;
        wordFill = 0;
        StatusWord value;
        memcpy(&value, word, sizeof value);
        if (value == statusEndMarker) {
            result = dialogCommandEnded;
            // The command has ended: what it wrote is all in the pipes now.
            // Take exactly that, so no output is lost and nothing that a
            // leftover writer adds can hold us here.
            drainLogPipe(waitingBytes(logFd));
            if (viewFd != -1)
                drainViewPipe(waitingBytes(viewFd));
            break;
        }
        pid = value;
    }
    return result;
}
