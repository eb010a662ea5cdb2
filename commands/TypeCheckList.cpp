#include "commands/TypeCheckList.h"

void TypeCheckList::dispatch(DirEntry *) {}
