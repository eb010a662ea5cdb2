#ifndef TELVO_DIALOGS_CDWARNING_H
#define TELVO_DIALOGS_CDWARNING_H

#include "dialogs/CDialog.h"

// The warning dialog: OK only.
class CDWarning : public CDialog {
public:
    CDWarning(const char *title, const char *messageText);
};

#endif
