#ifndef TELVO_DIALOGS_DIALOGRESULT_H
#define TELVO_DIALOGS_DIALOGRESULT_H

// What a modal dialog's run gives. The event loop runs while the result is
// dialogOpen, so it stays 0. The working dialog gives dialogAborted for its
// button and dialogCommandEnded when the command has ended.
enum DialogResult {
    dialogOpen = 0,
    dialogOk = 1,
    dialogCancel = 2,
    dialogAborted = dialogOk,
    dialogCommandEnded = dialogCancel,
};

#endif
