#include "shell/View.h"

#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/Text.h>
#include <cstring>

#include "shell/CompoundString.h"
#include "shell/Services.h"
#include "shell/WidgetBuilders.h"
#include "shell/globals.h"
#include "util/Log.h"

namespace {

unsigned long bellsRung = 0;

// Set while the search cuts its own field, so the change it makes is not
// searched a second time from inside.
bool cuttingSearchText = false;

// Offset of the first occurrence of the first n bytes of s in t at or after
// from; -1 when there is none. The empty text occurs at from itself.
long findFrom(const char *t, size_t tLength, const char *s, size_t n, size_t from)
{
    if (from > tLength)
        return -1;
    const void *hit = memmem(t + from, tLength - from, s, n);
    return hit != nullptr ? (long) ((const char *) hit - t) : -1;
}

// The longest prefix of s, between low and high bytes long, that occurs in t
// at or after from; low - 1 when none does. Every prefix of an occurrence
// occurs at the same offset, so the lengths that occur run from below up to
// one bound, which bisection finds.
long longestOccurringPrefix(const char *t, size_t tLength, const char *s, long low, long high,
                            size_t from)
{
    long best = low - 1;
    while (low <= high) {
        long middle = low + (high - low) / 2;
        if (findFrom(t, tLength, s, (size_t) middle, from) >= 0) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

} // namespace

void View::open(Boolean autoShowCursorPosition)
{
    if (viewForm == nullptr) {
        viewForm = XtVaCreateWidget("form", xmFormWidgetClass, workForm,
                                    XmNtopAttachment, XmATTACH_WIDGET,
                                    XmNtopWidget, statusLabel,
                                    XmNrightAttachment, XmATTACH_FORM,
                                    XmNleftAttachment, XmATTACH_FORM,
                                    XmNbottomAttachment, XmATTACH_FORM, nullptr);
        XmString label = makeCompoundString("Close");
        closeButton = XtVaCreateWidget("viewClose", xmPushButtonWidgetClass, viewForm,
                                       XmNlabelString, label,
                                       XmNrightAttachment, XmATTACH_FORM,
                                       XmNbottomAttachment, XmATTACH_FORM, nullptr);
        XmStringFree(label);
        XtAddCallback(closeButton, XmNactivateCallback, closeViewCallback, nullptr);

        searchField = XtVaCreateWidget("viewText", xmTextWidgetClass, viewForm,
                                       XmNeditMode, XmSINGLE_LINE_EDIT,
                                       XmNbottomAttachment, XmATTACH_FORM,
                                       XmNleftAttachment, XmATTACH_FORM,
                                       XmNrightAttachment, XmATTACH_WIDGET,
                                       XmNrightWidget, closeButton, nullptr);
        XtAddCallback(searchField, XmNactivateCallback, findNextCallback, nullptr);
        XtAddCallback(searchField, XmNvalueChangedCallback, incrementalSearchCallback, nullptr);

        text = createReadOnlyScrolledText(viewForm, "view", statusLabel, searchField);
    }
    XtVaSetValues(text, XmNvalue, "", XmNautoShowCursorPosition, autoShowCursorPosition, nullptr);
    XtVaSetValues(searchField, XmNvalue, "", nullptr);
    textLength = 0;
    searchPos = 0;
    searchLen = 0;
    droppedBytes = 0;
    XtFree(keptText);
    keptText = nullptr;
    keptLength = 0;
    pendingShow = 1;
}

const char *View::searchText()
{
    // The text only grows while a command writes, and not at all once it has
    // ended: one fetch then serves every key typed into the search.
    if (keptText == nullptr || keptLength != (size_t) textLength) {
        XtFree(keptText);
        keptText = XmTextGetString(text);
        keptLength = keptText != nullptr ? strlen(keptText) : 0;
    }
    return keptText != nullptr ? keptText : "";
}

void View::append(char *newText)
{
    if (pendingShow) {
        XtUnmanageChild(panedWindow);
        XtManageChild(closeButton);
        XtManageChild(searchField);
        XtManageChild(text);
        XtManageChild(viewForm);
        XmProcessTraversal(searchField, XmTRAVERSE_CURRENT);
        pendingShow = 0;
    }
    size_t length = strlen(newText);
    size_t room = textLimit - (size_t) textLength;
    if (length > room) {
        droppedBytes += length - room;
        if (room == 0)
            return;
        // Only what fits goes in; the caller's text is given back unchanged.
        char cut = newText[room];
        newText[room] = '\0';
        XmTextReplace(text, textLength, textLength, newText);
        newText[room] = cut;
        textLength += (int) room;
        return;
    }
    XmTextReplace(text, textLength, textLength, newText);
    textLength += (int) length;
}

void View::reportLeftOut(const char *name)
{
    if (droppedBytes > 0)
        logShownPart(name, textLimit, droppedBytes);
}

void View::home()
{
    XtVaSetValues(text, XmNcursorPosition, (XmTextPosition) 0, XmNtopCharacter, (XmTextPosition) 0,
                  nullptr);
}

// A match at offset k: the insertion cursor right behind it, its line on top.
static void showMatch(Widget text, long offset, size_t length)
{
    XtVaSetValues(text, XmNcursorPosition, (XmTextPosition) (offset + (long) length),
                  XmNtopCharacter, (XmTextPosition) offset, nullptr);
}

void View::findNext(Widget field)
{
    char *s = XmTextGetString(field);
    const char *t = searchText();
    size_t sLength = strlen(s);
    if (sLength > 0) {
        long k = findFrom(t, keptLength, s, sLength, (size_t) searchPos + 1);
        if (k >= 0) {
            showMatch(text, k, sLength);
            searchPos = (int) k;
        } else {
            ringSearchBell();
        }
    }
    XtFree(s);
}

void View::searchIncrementally(Widget field)
{
    if (cuttingSearchText)
        return;
    char *s = XmTextGetString(field);
    const char *t = searchText();
    long sLength = (long) strlen(s);
    size_t tLength = keptLength;

    if (sLength < searchLen)
        searchPos = 0;
    long k = findFrom(t, tLength, s, (size_t) sLength, (size_t) searchPos);
    if (k >= 0) {
        showMatch(text, k, (size_t) sLength);
        searchPos = (int) k;
        searchLen = (int) sLength;
    } else if (sLength > 0) {
        // Cut the text from its end until what is left occurs, as that many
        // single-character cuts would, but with one change of the field (a
        // pasted text may be very long). Cuts at least as long as the last
        // match search on from it; shorter ones start at the beginning.
        long keep = sLength - 1;
        if (keep >= searchLen)
            keep = longestOccurringPrefix(t, tLength, s, searchLen, keep, (size_t) searchPos);
        if (keep < searchLen) {
            searchPos = 0;
            keep = longestOccurringPrefix(t, tLength, s, 0, keep, 0);
            if (keep < 0)
                keep = 0;
        }
        s[keep] = '\0';
        cuttingSearchText = true;
        XtVaSetValues(field, XmNvalue, s, nullptr);
        cuttingSearchText = false;
        k = findFrom(t, tLength, s, (size_t) keep, (size_t) searchPos);
        if (k >= 0) {
            showMatch(text, k, (size_t) keep);
            searchPos = (int) k;
            searchLen = (int) keep;
        }
        XtVaSetValues(field, XmNcursorPosition, (XmTextPosition) keep, XmNtopCharacter,
                      (XmTextPosition) 0, nullptr);
        for (long cut = keep; cut < sLength; cut++)
            ringSearchBell();
    }
    XtFree(s);
}

void closeViewCallback(Widget, XtPointer, XtPointer)
{
    XtUnmanageChild(viewForm);
    XtManageChild(panedWindow);
    setStatus(nullptr);
}

void findNextCallback(Widget widget, XtPointer, XtPointer)
{
    outputView.findNext(widget);
}

void incrementalSearchCallback(Widget widget, XtPointer, XtPointer)
{
    outputView.searchIncrementally(widget);
}

void ringSearchBell()
{
    bellsRung++;
    XBell(display, 100);
}

unsigned long searchBellCount()
{
    return bellsRung;
}
