#ifndef TELVO_SHELL_WIDGETBUILDERS_H
#define TELVO_SHELL_WIDGETBUILDERS_H

#include <X11/Intrinsic.h>

// Creates (unmanaged) a read-only multi-line scrolled text named name in the
// form: left and right at the form, top under above (at the form when above
// is NULL), bottom on top of below.
Widget createReadOnlyScrolledText(Widget form, const char *name, Widget above, Widget below);

#endif
