#ifndef TELVO_TESTS_SUPPORT_DIALOGPOLLER_H
#define TELVO_TESTS_SUPPORT_DIALOGPOLLER_H

#include <X11/Intrinsic.h>
#include <chrono>
#include <functional>
#include <string>

// Calls poll() every interval ms from a toolkit timer, from start() until
// stop() or until poll() says its work is done. The timer also fires inside a
// modal dialog's own event loop, so poll() can read and answer the dialogs
// that show while the code under test waits. A poller still at work bound
// seconds after start() fails the running test, saying what it waited for,
// and stops: a dialog that never shows ends in a message, not in endless
// looking.
class DialogPoller {
public:
    // waitingFor completes "gave up waiting for ..." (for example
    // "the dialog \"CDPrompt\"").
    explicit DialogPoller(std::string waitingFor);
    virtual ~DialogPoller();

    void start(int delayMs = interval);
    void stop();

    static constexpr int interval = 20;  // milliseconds
    static constexpr int bound = 30;     // seconds, generous even under the sanitizers

protected:
    // Returns true when the work is done: the poller stops.
    virtual bool poll() = 0;
    // Called when the poller stopped on its own (done, or given up).
    virtual void finished() {}

private:
    std::string waitingFor;
    XtIntervalId timer = 0;
    bool running = false;
    std::chrono::steady_clock::time_point deadline;

    static void tick(XtPointer clientData, XtIntervalId *);
};

// The dialog named dialogName (for example "CDQuestion") while it shows:
// found below toplevel, managed, its shell realized; NULL otherwise.
Widget showingDialog(const char *dialogName);

// After delayMs, looks for the dialog named dialogName (a one-off
// DialogPoller) and runs action with it, once, as soon as it shows.
void whenDialogShows(const char *dialogName, std::function<void(Widget)> action,
                     int delayMs = DialogPoller::interval);

#endif
