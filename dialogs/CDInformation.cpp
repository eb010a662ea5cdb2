#include "dialogs/CDInformation.h"

CDInformation::CDInformation(const char *title, const char *messageText) : CDialog(title, messageText) {}
