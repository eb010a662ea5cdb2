#include <cerrno>
#include <cstdlib>

#include "commands/ProcessRunner.h"
#include "commands/ResourceFile.h"
#include "shell/EventLoop.h"
#include "shell/LogKeeper.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/StopSignals.h"
#include "shell/globals.h"
#include "util/Log.h"

int main(int argc, char **argv)
{
    // It has said why on standard output.
    if (setUpLogPipe() != 0)
        exit(1);
    // Before anything can start a program in the background, and before the
    // toolkit, so that the keeper holds no connection to the display.
    startLogKeeper(logFd, startupStderr);
    // Before anything can start a command that a stop signal would leave
    // running, and after the standard descriptors are in place, so that its
    // pipe never stands in for one of them. Without it the signals keep
    // their defaults. A signal during a SYNC command stops the command first.
    if (installStopSignals(stopRunningCommand) != 0)
        logCallFailure("pipe", errno);
    // Xt ends the program itself when it cannot open the display (its message
    // goes to the standard error we were started with), so neither case below
    // happens today. Should a toolkit ever return instead, the line and the
    // exit status are the ones that scripts starting us have always seen.
    switch (initToolkit(&argc, argv)) {
    case 1:
        startupFailed("XtAppInitialize() failed.");
        exit(1);
    case 2:
        startupFailed("XtDisplay() failed.");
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
