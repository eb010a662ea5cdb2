#ifndef TELVO_COMMANDS_COMMANDEXPANDER_H
#define TELVO_COMMANDS_COMMANDEXPANDER_H

#include "commands/CommandMacro.h"
#include "util/List.h"

class CommandContext;

// Expands a configured command line with its macros into `text`, which
// the calling command reads after expand returned 1. Owns the macros.
//
// Occurrences are replaced kind by kind in the search order "({P}", "({A}",
// "({a}", "({QSa}", "({QS}", "({Q}", "({R}", each kind from left to right.
// Text that a macro inserted is never searched again, neither for a pattern
// nor for the ")" that closes one: a file name cannot open a macro or end a
// question early.
class CommandExpander : public List<CommandMacro> {
public:
    enum { textSize = 131072 };

    // A background line becomes the one argument of a shell of its own, put
    // in the background: "/bin/sh -c '" LINE "' sh &", each "'" of the line
    // written as '\''.
    static const char backgroundOpen[];
    static const char backgroundClose[];

    // The position in text of the occurrence being expanded, set for each
    // replacement; nothing in the program reads it.
    char *match;
    char text[textSize];
    // 1 for each byte of text that a macro inserted, 0 for the configured line.
    char inserted[textSize];
    int length;
    // 1 when the last expand returned 0 because the expanded line did not fit
    // into text (one line in the log says so; text is then empty), 0 after a
    // success, a cancelled macro or a missing line. Callers that count a
    // cancel as success report this case as a failure.
    int overflowed;

    CommandExpander();

    // 1 when text holds the expanded line (for background, quoted and put
    // between backgroundOpen and backgroundClose); 0 when there is no line, a
    // macro cancelled, or the line does not fit (then overflowed is 1).
    int expand(const CommandContext *context, int background);

private:
    int reportOverflow(const CommandContext *context);
    // 0, with text unchanged, when the background form does not fit.
    int putInBackground();
};

#endif
