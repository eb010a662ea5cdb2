#ifndef TELVO_DIALOGS_CDQUESTION_H
#define TELVO_DIALOGS_CDQUESTION_H

#include "dialogs/CDialog.h"

// The question dialog: OK and Cancel.
class CDQuestion : public CDialog {
public:
    CDQuestion(const char *title, const char *messageText);
};

#endif
