#ifndef TELVO_TESTS_SUPPORT_DIALOGPOLLER_H
#define TELVO_TESTS_SUPPORT_DIALOGPOLLER_H

#include <X11/Intrinsic.h>

// Calls poll() every 20 ms from a toolkit timer between start() and stop().
// The timer also fires inside a modal dialog's own event loop, so poll() can
// read and answer the dialogs that show while the code under test waits.
class DialogPoller {
public:
    virtual ~DialogPoller() = default;

    void start();
    void stop();

protected:
    virtual void poll() = 0;

private:
    XtIntervalId timer = 0;

    static void tick(XtPointer clientData, XtIntervalId *);
};

#endif
