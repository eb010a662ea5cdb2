#include "dialogs/CDWarning.h"

CDWarning::CDWarning(const char *title, const char *messageText) : CDialog(title, messageText) {}
