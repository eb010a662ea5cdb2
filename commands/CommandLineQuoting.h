#ifndef TELVO_COMMANDS_COMMANDLINEQUOTING_H
#define TELVO_COMMANDS_COMMANDLINEQUOTING_H

// Quoting and unquoting of command lines, one rule for both directions: inside
// double quotes a backslash stands before each double quote, backslash, dollar
// sign and backquote. The macros quote every name and path they insert so;
// the shell (ASYNC) and splitCommandLine (every other command) read such a
// group back as the name.
//
// ASYNC hands its whole line to a shell of its own as one single-quoted word:
// inside single quotes the shell takes every character as it is except the
// single quote, which is written as this (close, a quoted quote, open again).
extern const char singleQuoteInQuotes[];

// A name or path between double quotes, with a backslash before each double
// quote, backslash, dollar sign and backquote; a name beginning with "-" gets
// "./" in front so that no program takes it for an option.
int quotedLength(const char *name);
// Writes the quoted form and its NUL; returns the position of the NUL.
char *quote(char *out, const char *name);
// The quoted form in a new[] array.
char *quoted(const char *name);

// Splits a line into words in place; argv gets at most argvSize - 1 words and
// a terminating NULL. Only a blank separates words; a double-quoted group
// keeps its blanks and loses the backslashes that quote added. Returns the
// number of words the line holds, which is more than argvSize - 1 when words
// did not fit.
int splitCommandLine(char *text, char **argv, int argvSize);

#endif
