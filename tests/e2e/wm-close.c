/* Asks a top-level window to close as a window manager's close box does: the
 * client message WM_PROTOCOLS with WM_DELETE_WINDOW, sent to the window.
 *   wm-close WINDOW-ID
 * The test servers run without a window manager, so the tests send it.
 * Exit status: 0 when sent, 1 on a bad argument, 2 when the display cannot be
 * opened. Built by tests/e2e/lib.sh with the C compiler and Xlib. */
#include <X11/Xlib.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 1;
    char *end;
    Window window = (Window) strtoul(argv[1], &end, 0);
    if (*end != '\0' || window == 0)
        return 1;
    Display *display = XOpenDisplay(NULL);
    if (display == NULL)
        return 2;
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
