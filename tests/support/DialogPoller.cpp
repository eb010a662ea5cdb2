// GoogleTest before any X header, which defines None as a macro.
#include <gtest/gtest.h>

#include "support/DialogPoller.h"

#include <utility>

#include "shell/globals.h"
#include "support/GuiTestSupport.h"

namespace {

// A poller for one dialog that removes itself once it is done.
class DialogWatch : public DialogPoller {
public:
    DialogWatch(const char *dialogName, std::function<void(Widget)> action)
        : DialogPoller(std::string("the dialog \"") + dialogName + "\""), name(dialogName),
          action(std::move(action))
    {
    }

protected:
    // Looks once per tick; returning true makes tick end the poller, so the action runs at most
    // once for this watch.
    bool poll() override
    {
        Widget dialog = showingDialog(name.c_str());
        if (dialog == nullptr)
            return false;
        action(dialog);
        return true;
    }

    // A watch is made with new in whenDialogShows and has no other owner, so it frees itself once
    // stopped; nothing may touch it after this.
    void finished() override { delete this; }

private:
    std::string name;
    std::function<void(Widget)> action;
};

} // namespace

DialogPoller::DialogPoller(std::string waitingFor) : waitingFor(std::move(waitingFor)) {}

DialogPoller::~DialogPoller()
{
    // Removes a pending timer so that tick never runs on a destroyed poller.
    stop();
}

void DialogPoller::start(int delayMs)
{
    // Restarting clears any earlier timer, so one poller never has two ticks pending.
    stop();
    running = true;
    // The deadline counts from start, so delayMs is part of the bound seconds.
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(bound);
    timer = XtAppAddTimeOut(appContext, (unsigned long) delayMs, tick, this);
}

void DialogPoller::stop()
{
    if (timer != 0)
        XtRemoveTimeOut(timer);
    timer = 0;
    running = false;
}

void DialogPoller::tick(XtPointer clientData, XtIntervalId *)
{
    DialogPoller *self = static_cast<DialogPoller *>(clientData);
    // The timer has fired and is gone; clearing the id keeps stop from removing an id that no
    // longer belongs to this poller.
    self->timer = 0;
    bool done = self->poll();
    // poll() may have stopped the poller itself.
    if (!self->running)
        return;
    if (!done && std::chrono::steady_clock::now() > self->deadline) {
        ADD_FAILURE() << "gave up waiting for " << self->waitingFor << " after " << bound << " s";
        done = true;
    }
    if (done) {
        self->running = false;
        // finished may delete the poller, so nothing after it touches self.
        self->finished();
        return;
    }
    self->timer = XtAppAddTimeOut(appContext, (unsigned long) interval, tick, self);
}

Widget showingDialog(const char *dialogName)
{
    // The leading * lets XtNameToWidget match the name at any depth below toplevel.
    std::string pattern = std::string("*") + dialogName;
    Widget dialog = findWidget(pattern.c_str());
    // A dialog counts as showing only when it is managed and its shell has a window; one that was
    // created but is hidden counts as absent.
    if (dialog == nullptr || !XtIsManaged(dialog) || !XtIsRealized(XtParent(dialog)))
        return nullptr;
    return dialog;
}

void whenDialogShows(const char *dialogName, std::function<void(Widget)> action, int delayMs)
{
    (new DialogWatch(dialogName, std::move(action)))->start(delayMs);
}
