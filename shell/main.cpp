#include <cstdio>
#include <cstdlib>
#include <sys/utsname.h>
#include <unistd.h>

#include "commands/ResourceFile.h"
#include "dialogs/CDWarning.h"
#include "shell/EventLoop.h"
#include "shell/MainWindow.h"
#include "shell/Services.h"
#include "shell/Startup.h"
#include "shell/globals.h"
#include "util/BuildConfig.h"

static const char welcomeBanner[] =
    "Wellcome to Telvo " TELVO_VERSION " - a two-pane file manager for X11  -  Nov 24 1996 - 15:05:10";

int main(int argc, char **argv)
{
    if (setUpLogPipe() != 0) {
        printf("pipe() failed\n");
        exit(1);
    }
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

    setStatus("%s", welcomeBanner);
    struct utsname system;
    if (uname(&system) == 0)
        logPrintf("Telvo running on %s (%s-%s-%s)\n", system.nodename, system.machine,
                  system.sysname, system.release);
    if (getuid() == 0) {
        CDWarning warning("Warning", "Attention, you are SUPERUSER");
        warning.run();
    }
    processEvents(nullptr);
    return 0;
}
