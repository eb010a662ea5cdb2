#ifndef TELVO_DIALOGS_CDPROMPT_H
#define TELVO_DIALOGS_CDPROMPT_H

#include "dialogs/CDialog.h"

// A prompt for one line of text; answer is the caller's 1024-byte buffer.
class CDPrompt : public CDialog {
public:
    char *answer;

    CDPrompt(const char *title, const char *messageText, char *answerBuffer, const char *initial);

    static void okCallback(Widget widget, XtPointer clientData, XtPointer callData);
};

#endif
