#include <cstdio>
#include <cstdlib>
#ifdef TELVO_STATIC_PROGRAM
#include <nss.h>
#endif

#include "commands/ResourceFile.h"
#include "shell/EventLoop.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/globals.h"

#ifdef TELVO_STATIC_PROGRAM
// Xlib loads libXcursor.so with dlopen the first time it makes a cursor (the
// busy cursor); in this static program that library brings a second C library
// and Xlib of its own, whose heap corrupts ours. Refusing the load leaves
// Xlib with the core cursor font, which is all the watch cursor needs.
extern "C" void *dlopen(const char *, int)
{
    return nullptr;
}
#endif

int main(int argc, char **argv)
{
#ifdef TELVO_STATIC_PROGRAM
    // The static program cannot use the system's name-service modules: they
    // are built for the shared C library and crash when loaded into this one
    // (for a user or an owner not in /etc/passwd). Names come from the files.
    __nss_configure_lookup("passwd", "files");
    __nss_configure_lookup("group", "files");
    __nss_configure_lookup("hosts", "files dns");
#endif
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

    welcomeUser();
    processEvents(nullptr);
    return 0;
}
