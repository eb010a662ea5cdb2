#include "shell/Startup.h"

#include <Xm/Xm.h>
#include <Xm/Protocols.h>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "commands/ProcessRunner.h"
#include "dialogs/CDWarning.h"
#include "shell/EventLoop.h"
#include "shell/FallbackResources.h"
#include "shell/Services.h"
#include "shell/globals.h"
#include "shell/PipeDrain.h"
#include "util/BuildConfig.h"
#include "util/Log.h"
#include "util/PipeSize.h"

namespace {

const char welcomeBanner[] =
    "Wellcome to Telvo " TELVO_VERSION " - a two-pane file manager for X11  -  Nov 24 1996 - 15:05:10";

char hostName[256];
char windowTitle[256];
char *userName = nullptr;

// Where the user who started us reads: the log pipe dies with the process,
// and nobody reads it once the display is gone.
int terminalFd()
{
    return startupStderr >= 0 ? startupStderr : 2;
}

// A fatal toolkit error is written where the user can still read it.
void fatalToolkitError(String message)
{
    dprintf(terminalFd(), "Error: %s\n", message);
    exit(1);
}

// Toolkit warnings take the same non-blocking road as our own diagnostics.
void toolkitWarning(String message)
{
    logPrintf("Warning: %s\n", message);
}

// The toolkit's message with each "%s" filled from its parameters. The
// toolkit itself leaves them out when run by the superuser (and explains why
// on standard error, in the log pipe), so "Can't open display" would not say
// which display. Only "%s" is filled, and only from parameters that exist.
void toolkitMessage(char *message, size_t size, String name, String type, String className,
                    String defaultText, String *params, Cardinal *paramCount)
{
    char text[1000];
    XtGetErrorDatabaseText(name, type, className, defaultText, text, (int) sizeof text);
    Cardinal count = params != nullptr && paramCount != nullptr ? *paramCount : 0;
    Cardinal next = 0;
    size_t used = 0;
    for (const char *c = text; *c != '\0' && used + 1 < size; c++) {
        if (c[0] == '%' && c[1] == 's' && next < count) {
            for (const char *p = params[next++]; p != nullptr && *p != '\0' && used + 1 < size; p++)
                message[used++] = *p;
            c++;
        } else {
            message[used++] = *c;
        }
    }
    message[used] = '\0';
}

void toolkitErrorMessage(String name, String type, String className, String defaultText,
                         String *params, Cardinal *paramCount)
{
    char message[1024];
    toolkitMessage(message, sizeof message, name, type, className, defaultText, params, paramCount);
    fatalToolkitError(message);
}

void toolkitWarningMessage(String name, String type, String className, String defaultText,
                           String *params, Cardinal *paramCount)
{
    char message[1024];
    toolkitMessage(message, sizeof message, name, type, className, defaultText, params, paramCount);
    toolkitWarning(message);
}

// A window-manager close of the main window ends the program like a confirmed
// EXIT, instead of destroying the widgets under the running loop. A command
// that runs meanwhile is stopped first, as Abort stops it.
void closeMainWindowCallback(Widget, XtPointer, XtPointer)
{
    stopRunningCommand();
    exit(0);
}

// Xlib's own handlers write to descriptor 2, the log pipe, which nobody reads
// once the display is gone (and a full pipe would block the write): the
// sentence goes where the user started us instead.
int displayLost(Display *lost)
{
    dprintf(terminalFd(), "Telvo: the connection to the X server of display \"%s\" was lost.\n", DisplayString(lost));
    exit(1);
}

int displayError(Display *failed, XErrorEvent *error)
{
    char text[256];
    XGetErrorText(failed, error->error_code, text, (int) sizeof text);
    dprintf(terminalFd(), "Telvo: the X server of display \"%s\" refused request %d.%d: %s.\n",
            DisplayString(failed), error->request_code, error->minor_code, text);
    exit(1);
}

} // namespace

void startupFailed(const char *message)
{
    // stdio buffers a pipe or a file behind standard output in full: out
    // before the process ends, whichever way it ends.
    printf("%s\n", message);
    fflush(stdout);
}

namespace {

// A step of the log pipe's set-up failed: "<call>() failed", as the failed
// pipe itself has always been reported.
void stepFailed(const char *call)
{
    char message[64];
    snprintf(message, sizeof message, "%s() failed", call);
    startupFailed(message);
}

} // namespace

int setUpLogPipe()
{
    // A standard descriptor that we were started without would be the next one
    // handed out: the log pipe's read end would become standard error, or the
    // input of every command. /dev/null stands in for it before anything is opened.
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        int opened = open("/dev/null", O_RDWR);
        if (opened < 0) {
            stepFailed("open");
            return -1;
        }
        if (opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    // Every step that can fail comes before standard error is replaced, so
    // that nothing of ours is left behind in a pipe that nobody reads.
    startupStderr = fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (startupStderr < 0) {
        stepFailed("fcntl");
        return -1;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) == -1) {
        stepFailed("pipe");
        return -1;
    }
    // Reopening the pipe gives a file description of its own, so our writer
    // can be non-blocking while descriptor 2 stays blocking for the children.
    char name[64];
    snprintf(name, sizeof name, "/proc/self/fd/%d", fds[1]);
    logWriteFd = open(name, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (logWriteFd < 0) {
        stepFailed("open");
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    // Room for a burst of messages between two passes of the loop.
    fcntl(fds[1], F_SETPIPE_SZ, pipeSize);
    if (dup2(fds[1], 2) == -1) {
        stepFailed("dup2");
        return -1;
    }
    setLogPipe(logWriteFd, drainLogPipe);
    logFd = fds[0];
    viewFd = -1;
    activeListBox = &leftListBox;
    passiveListBox = &rightListBox;
    return 0;
}

int initToolkit(int *argc, char **argv)
{
    if (gethostname(hostName, sizeof hostName) != 0)
        hostName[0] = '\0';
    hostName[sizeof hostName - 1] = '\0';
    if (userName == nullptr)
        userName = getUserName();
    // A title longer than the buffer is cut; what fits still names host and user.
    if (snprintf(windowTitle, sizeof windowTitle, "Telvo@%s started by %s", hostName, userName) < 0)
        windowTitle[0] = '\0';

    // Set before the toolkit starts: what it reports while opening the display
    // must not wait unread in the log pipe.
    XtSetErrorMsgHandler(toolkitErrorMessage);
    XtSetErrorHandler(fatalToolkitError);
    XtSetWarningMsgHandler(toolkitWarningMessage);
    XtSetWarningHandler(toolkitWarning);
    XSetIOErrorHandler(displayLost);
    XSetErrorHandler(displayError);
    Arg args[3];
    XtSetArg(args[0], XmNtitle, windowTitle);
    XtSetArg(args[1], XmNwidth, 800);
    XtSetArg(args[2], XmNheight, 700);
    toplevel = XtAppInitialize(&appContext, (String) "Telvo", nullptr, 0, argc, argv,
                               fallbackResources, args, 3);
    if (toplevel == nullptr)
        return 1;
    display = XtDisplay(toplevel);
    if (display == nullptr)
        return 2;
    XtAppSetWarningHandler(appContext, toolkitWarning);

    Atom deleteWindow = XmInternAtom(display, (String) "WM_DELETE_WINDOW", False);
    XtVaSetValues(toplevel, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    XmAddWMProtocolCallback(toplevel, deleteWindow, closeMainWindowCallback, nullptr);
    return 0;
}

void welcomeUser()
{
    setStatus("%s", welcomeBanner);
    struct utsname system;
    if (uname(&system) == 0)
        logPrintf("Telvo running on %s (%s-%s-%s)\n", system.nodename, system.machine, system.sysname,
                  system.release);
    if (getuid() == 0) {
        CDWarning warning("Warning", "Attention, you are SUPERUSER");
        warning.run();
    }
}
