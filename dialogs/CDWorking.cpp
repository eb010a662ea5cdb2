#include "dialogs/CDWorking.h"

CDWorking::CDWorking(const char *title, const char *messageText) : CDialog(title, messageText), pid(0) {}

int CDWorking::waitForCommand(int) { return 2; }
