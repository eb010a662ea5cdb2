#include "commands/CommandExpander.h"

#include <cstring>

#include "commands/CommandContext.h"
#include "commands/CommandLineQuoting.h"
#include "commands/EntryMacro.h"
#include "commands/PathMacro.h"
#include "commands/PromptEntryMacro.h"
#include "commands/PromptMacro.h"
#include "commands/QuestionMacro.h"
#include "commands/RereadMacro.h"
#include "commands/SelectionMacro.h"
#include "panels/ListBox.h"
#include "shell/globals.h"
#include "util/Log.h"

// The inner shell's $0 is "sh", so that its messages begin "sh:" as ever.
const char CommandExpander::backgroundOpen[] = "/bin/sh -c '";
const char CommandExpander::backgroundClose[] = "' sh &";

CommandExpander::CommandExpander() : match(nullptr), length(0), overflowed(0)
{
    text[0] = '\0';
    // Prepended, then sorted: "({R}" (priority -1) goes last, the others keep
    // the order the exchange sort leaves them in.
    insert(new QuestionMacro);
    insert(new PromptMacro);
    insert(new PromptEntryMacro);
    insert(new EntryMacro);
    insert(new SelectionMacro);
    insert(new PathMacro);
    insert(new RereadMacro);
    sort();
}

int CommandExpander::reportOverflow(const CommandContext *context)
{
    logPrintf("Command <%s> not run: its expanded line is longer than %d characters!\n",
              context->title ? context->title : "", (int) textSize - 1);
    text[0] = '\0';
    length = 0;
    match = text;
    overflowed = 1;
    return 0;
}

int CommandExpander::expand(const CommandContext *context, int background)
{
    overflowed = 0;
    if (context->commandLine == nullptr)
        return 0;

    size_t lineLength = strlen(context->commandLine);
    if (lineLength >= (size_t) textSize)
        return reportOverflow(context);
    memcpy(text, context->commandLine, lineLength + 1);
    memset(inserted, 0, lineLength);
    length = (int) lineLength;
    match = text;

    if (activeListBox != nullptr)
        activeListBox->setReread(0);
    if (passiveListBox != nullptr)
        passiveListBox->setReread(0);

    // Every replacement removes at least one pattern and its ")" from the
    // configured line and adds only inserted bytes, so this ends.
    for (;;) {
        CommandMacro *macro;
        int position = -1;
        for (macro = first(); macro != nullptr; macro = next()) {
            position = macro->find(text, inserted, length);
            if (position >= 0)
                break;
        }
        if (macro == nullptr)
            break;

        match = text + position;
        macro->parse(text, inserted, &length, position);
        char *value = macro->expand(context);
        if (value == nullptr)
            return 0;
        int fits = CommandMacro::insert(text, inserted, &length, textSize, position, value);
        delete[] value;
        if (!fits)
            return reportOverflow(context);
    }

    if (background != 0 && !putInBackground())
        return reportOverflow(context);
    return 1;
}

// The shell that ASYNC calls only starts another with the line as its one
// argument, in the background, and ends: nothing in the line (a comment, "a;
// b", a "}" or an open quote) is syntax to it. The inner shell parses the
// line alone, so a comment runs nothing and a line it cannot parse gets its
// own error in the log, while the window goes on.
int CommandExpander::putInBackground()
{
    const int openLength = (int) strlen(backgroundOpen);
    const int closeLength = (int) strlen(backgroundClose);
    const int quoteLength = (int) strlen(singleQuoteInQuotes);
    int quotes = 0;
    for (int i = 0; i < length; i++)
        quotes += text[i] == '\'';
    long long wrapped = (long long) openLength + length + (long long) quotes * (quoteLength - 1) + closeLength;
    if (wrapped + 1 > textSize)
        return 0;

    // From the end backwards, so that every byte is read before it is overwritten.
    int to = (int) wrapped;
    text[to] = '\0';
    to -= closeLength;
    memcpy(text + to, backgroundClose, (size_t) closeLength);
    memset(inserted + to, 1, (size_t) closeLength);
    for (int from = length - 1; from >= 0; from--) {
        if (text[from] == '\'') {
            to -= quoteLength;
            memset(inserted + to, inserted[from], (size_t) quoteLength);
            memcpy(text + to, singleQuoteInQuotes, (size_t) quoteLength);
        } else {
            to--;
            text[to] = text[from];
            inserted[to] = inserted[from];
        }
    }
    memcpy(text, backgroundOpen, (size_t) openLength);
    memset(inserted, 1, (size_t) openLength);
    length = (int) wrapped;
    return 1;
}
