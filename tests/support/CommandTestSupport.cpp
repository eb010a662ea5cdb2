#include "support/CommandTestSupport.h"

#include <Xm/MessageB.h>
#include <Xm/Text.h>

#include "commands/CommandEntry.h"
#include "shell/globals.h"
#include "support/DialogTestSupport.h"
#include "support/GuiTestSupport.h"

int invokeCommand(CommandFunction function, const char *line, const char *title)
{
    CommandEntry entry(title, function, 0, line, nullptr);
    return entry.invoke(nullptr);
}

std::string viewText()
{
    if (outputView.text == nullptr)
        return "";
    char *value = XmTextGetString(outputView.text);
    std::string text(value);
    XtFree(value);
    return text;
}

bool viewShowing()
{
    return viewForm != nullptr && XtIsManaged(viewForm);
}

std::string plainText(XmString string)
{
    std::string result;
    _XmStringContext context;
    if (!XmStringInitContext(&context, string))
        return result;
    unsigned int length;
    XtPointer value;
    XmStringComponentType type;
    while ((type = XmStringGetNextTriple(context, &length, &value)) != XmSTRING_COMPONENT_END) {
        if (type == XmSTRING_COMPONENT_TEXT || type == XmSTRING_COMPONENT_LOCALE_TEXT)
            result.append((const char *) value, length);
        else if (type == XmSTRING_COMPONENT_SEPARATOR)
            result += '\n';
        XtFree((char *) value);
    }
    XmStringFreeContext(context);
    return result;
}

namespace {

std::string messageOf(Widget dialog)
{
    XmString message = nullptr;
    XtVaGetValues(dialog, XmNmessageString, &message, nullptr);
    std::string result = plainText(message);
    XmStringFree(message);
    return result;
}

} // namespace

void readAndAnswerLater(const char *dialogName, unsigned char button, std::string *message, int *seen,
                        int delayMs)
{
    std::string pattern = std::string("*") + dialogName;
    runLater(delayMs, [pattern, button, message, seen]() {
        Widget dialog = findWidget(pattern.c_str());
        if (dialog == nullptr || !XtIsManaged(dialog)) {
            readAndAnswerLater(pattern.c_str() + 1, button, message, seen, 20);
            return;
        }
        *message = messageOf(dialog);
        (*seen)++;
        pressButton(XmMessageBoxGetChild(dialog, button));
    });
}

void readTitleLater(const char *dialogName, std::string *title, int delayMs)
{
    std::string pattern = std::string("*") + dialogName;
    runLater(delayMs, [pattern, title]() {
        Widget dialog = findWidget(pattern.c_str());
        if (dialog == nullptr || !XtIsManaged(dialog)) {
            readTitleLater(pattern.c_str() + 1, title, 20);
            return;
        }
        char *value = nullptr;
        XtVaGetValues(XtParent(dialog), XmNtitle, &value, nullptr);
        *title = value ? value : "";
    });
}

void readAndConfirmLater(const char *dialogName, std::string *message, int *seen, int delayMs)
{
    readAndAnswerLater(dialogName, XmDIALOG_OK_BUTTON, message, seen, delayMs);
}
