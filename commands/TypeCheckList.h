#ifndef TELVO_COMMANDS_TYPECHECKLIST_H
#define TELVO_COMMANDS_TYPECHECKLIST_H

#include "commands/TypeCheck.h"
#include "util/List.h"

class DirEntry;

// The configured file types, higher priority first.
class TypeCheckList : public List<TypeCheck> {
public:
    TypeCheckList() = default;

    // Runs the first file type that matches the double-clicked entry.
    void dispatch(DirEntry *entry);
};

#endif
