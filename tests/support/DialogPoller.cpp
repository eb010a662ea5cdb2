#include "support/DialogPoller.h"

#include "shell/globals.h"

void DialogPoller::start()
{
    timer = XtAppAddTimeOut(appContext, 20, tick, this);
}

void DialogPoller::stop()
{
    if (timer != 0)
        XtRemoveTimeOut(timer);
    timer = 0;
}

void DialogPoller::tick(XtPointer clientData, XtIntervalId *)
{
    DialogPoller *self = static_cast<DialogPoller *>(clientData);
    self->timer = 0;
    self->poll();
    self->timer = XtAppAddTimeOut(appContext, 20, tick, self);
}
