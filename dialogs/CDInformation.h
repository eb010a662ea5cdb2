#ifndef TELVO_DIALOGS_CDINFORMATION_H
#define TELVO_DIALOGS_CDINFORMATION_H

#include "dialogs/CDialog.h"

// The information dialog: OK only, natural width.
class CDInformation : public CDialog {
public:
    CDInformation(const char *title, const char *messageText);
};

#endif
