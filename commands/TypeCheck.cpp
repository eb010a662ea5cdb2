/*
 * Forwards every argument to CommandEntry and adds no state of its own.
 */
#include "commands/TypeCheck.h"

TypeCheck::TypeCheck(const char *typeName, CommandFunction commandFunction, int typePriority,
                     const char *line, const char *notifyCommand)
    : CommandEntry(typeName, commandFunction, typePriority, line, notifyCommand)
{
}

TypeCheck::~TypeCheck() = default;
