#ifndef TELVO_DIALOGS_CDERROR_H
#define TELVO_DIALOGS_CDERROR_H

#include "dialogs/CDialog.h"

// The error dialog: OK only.
class CDError : public CDialog {
public:
    CDError(const char *title, const char *messageText);
};

#endif
