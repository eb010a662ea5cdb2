/* Prints the PRIMARY selection (or, with the argument CLIPBOARD, the clipboard)
 * on standard output. With "clear" first, it takes the selection and gives it
 * up, so that none is left: a later read succeeds only once the program has
 * made a new one.
 *
 * The black-box tests read what a text pane of the program shows the way a
 * user would copy it: select all of it, then paste it elsewhere. Large texts
 * arrive in pieces (the INCR protocol), which this reader follows.
 * Exit status: 0 when the selection was read, 1 when there is none, 2 when
 * the display cannot be opened, 3 on a time-out.
 * Built with the tests (tests/CMakeLists.txt); lib.sh finds it in E2E_READER. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display *display;

/* Waits for the next event of the given type on the window; 0 on time-out. */
static int waitForEvent(Window window, int type, XEvent *event, time_t deadline)
{
    for (;;) {
        while (XPending(display) > 0) {
            XNextEvent(display, event);
            if (event->type == type && event->xany.window == window)
                return 1;
        }
        time_t now = time(NULL);
        if (now >= deadline)
            return 0;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        struct timeval wait = { 1, 0 };
        select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &wait);
    }
}

/* Takes the whole property off the window, writes it out; returns its length. */
static long takeProperty(Window window, Atom property, Atom *type)
{
    Atom actualType;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    if (XGetWindowProperty(display, window, property, 0, 0x1fffffff, True, AnyPropertyType,
                           &actualType, &format, &count, &after, &data) != Success)
        return -1;
    *type = actualType;
    long bytes = (long) count * (format / 8);
    if (data != NULL) {
        if (actualType != XInternAtom(display, "INCR", False))
            fwrite(data, 1, (size_t) bytes, stdout);
        XFree(data);
    }
    return bytes;
}

int main(int argc, char **argv)
{
    display = XOpenDisplay(NULL);
    if (display == NULL)
        return 2;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    Atom property = XInternAtom(display, "TELVO_E2E_SELECTION", False);
    Atom incr = XInternAtom(display, "INCR", False);
    time_t deadline = time(NULL) + 120;

    int clear = argc > 1 && strcmp(argv[1], "clear") == 0;
    Atom selection = XA_PRIMARY;
    if (argc > 1 + clear && strcmp(argv[1 + clear], "CLIPBOARD") == 0)
        selection = XInternAtom(display, "CLIPBOARD", False);
    if (clear) {
        /* Ours for a moment; when our window goes, nobody owns it. */
        XSetSelectionOwner(display, selection, window, CurrentTime);
        int taken = XGetSelectionOwner(display, selection) == window;
        XCloseDisplay(display);
        return taken ? 0 : 1;
    }
    XConvertSelection(display, selection, XA_STRING, property, window, CurrentTime);
    XEvent event;
    if (!waitForEvent(window, SelectionNotify, &event, deadline))
        return 3;
    if (event.xselection.property == None)
        return 1;
    Atom type;
    if (takeProperty(window, property, &type) < 0)
        return 1;
    if (type == incr) {
        /* Deleting the INCR marker asked for the first piece; an empty piece ends it. */
        for (;;) {
            do {
                if (!waitForEvent(window, PropertyNotify, &event, deadline))
                    return 3;
            } while (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue);
            long bytes = takeProperty(window, property, &type);
            if (bytes <= 0)
                break;
        }
    }
    fflush(stdout);
    return 0;
}
