#include "dialogs/CDQuestion.h"

CDQuestion::CDQuestion(const char *title, const char *messageText) : CDialog(title, messageText) {}
