#include "dialogs/CDError.h"

CDError::CDError(const char *title, const char *messageText) : CDialog(title, messageText) {}
