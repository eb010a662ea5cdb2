#ifndef TELVO_DIALOGS_CDPROMPT_H
#define TELVO_DIALOGS_CDPROMPT_H

#include "dialogs/CDialog.h"

// A prompt for one line of text; answer is the caller's buffer of answerSize
// bytes, which OK fills with at most answerSize - 1 characters and a NUL.
class CDPrompt : public CDialog {
public:
    static const int answerSize = 1024;

    char *answer;

    CDPrompt(const char *title, const char *messageText, char *answerBuffer, const char *initial);

    static void okCallback(Widget widget, XtPointer clientData, XtPointer callData);
};

#endif
