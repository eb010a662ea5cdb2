/*
 * Builds a read-only, multi-line scrolled text inside a form, gathering its attachment resources
 * into one argument list for a single creation call.
 */
#include "shell/WidgetBuilders.h"

#include <Xm/Text.h>

Widget createReadOnlyScrolledText(Widget form, const char *name, Widget above, Widget below)
{
    // Eight slots: with a widget above, the top takes two arguments and the six others one each,
    // filling the array exactly.
    Arg args[8];
    Cardinal count = 0;
    // Without a widget above, the top sticks to the form.
    if (above == nullptr) {
        XtSetArg(args[count], XmNtopAttachment, XmATTACH_FORM);
        count++;
    } else {
        XtSetArg(args[count], XmNtopAttachment, XmATTACH_WIDGET);
        count++;
        XtSetArg(args[count], XmNtopWidget, above);
        count++;
    }
    XtSetArg(args[count], XmNrightAttachment, XmATTACH_FORM);
    count++;
    XtSetArg(args[count], XmNleftAttachment, XmATTACH_FORM);
    count++;
    XtSetArg(args[count], XmNbottomAttachment, XmATTACH_WIDGET);
    count++;
    XtSetArg(args[count], XmNbottomWidget, below);
    count++;
    XtSetArg(args[count], XmNeditMode, XmMULTI_LINE_EDIT);
    count++;
    XtSetArg(args[count], XmNeditable, False);
    count++;
    return XmCreateScrolledText(form, (String) name, args, count);
}
