#include <cstdio>
#include <cstdlib>

#include "commands/ResourceFile.h"
#include "shell/EventLoop.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/StopSignals.h"
#include "shell/globals.h"

int main(int argc, char **argv)
{
    // Before anything can start a command that a stop signal would leave running.
    installStopSignals();
    if (setUpLogPipe() != 0) {
        printf("pipe() failed\n");
        exit(1);
    }
    // Xt ends the program itself when it cannot open the display, so neither
    // case below happens today; they keep the statuses the program promises
    // should a toolkit ever return instead.
    switch (initToolkit(&argc, argv)) {
    case 1:
        printf("XtAppInitialize() failed.\n");
        exit(1);
    case 2:
        printf("XtDisplay() failed.\n");
        exit(0);
    default:
        break;
    }
    readResourceFile();
    createMainWindow();

    // The passive panel first, so that the working directory ends as the active one's.
    passiveListBox->setReread(1);
    passiveListBox->reread();
    activeListBox->cd(activeListBox->path);

    welcomeUser();
    processEvents(nullptr);
    return 0;
}
