#include "commands/CommandExpander.h"

#include <cstring>

#include "commands/CommandContext.h"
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

const char CommandExpander::backgroundOpen[] = "{ ";
const char CommandExpander::backgroundClose[] = "\n\n} &";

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

    // The whole line is one group put in the background, closed on a line of
    // its own: a comment or a colour like "#1" cannot swallow the "&", and
    // "a; b" does not run a in the foreground. The blank line keeps a
    // backslash at the line's end from joining the "}" to its last word.
    if (background != 0 && (!CommandMacro::insert(text, inserted, &length, textSize, 0, backgroundOpen) ||
                            !CommandMacro::insert(text, inserted, &length, textSize, length, backgroundClose)))
        return reportOverflow(context);
    return 1;
}
