#include "commands/ResourceFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/BinCheck.h"
#include "commands/DefaultCheck.h"
#include "commands/DirCheck.h"
#include "commands/ExecCheck.h"
#include "commands/ExtCheck.h"
#include "shell/globals.h"
#include "util/BuildConfig.h"
#include "util/Log.h"

const char globalResourceFileName[] = TELVO_GLOBAL_TELVORC;

namespace {

// A TypeCheck record: fields are kind, name, command, priority, line, notify
// and the kind's own extras. 1 when a file type was made.
int parseTypeCheck(int count, char **fields)
{
    CommandFunction function = commandTable.find(fields[2]);
    if (function == nullptr)
        return 0;
    const char *kind = fields[0];
    int priority = atoi(fields[3]);
    TypeCheck *type = nullptr;
    if (count == 6 && strcmp(kind, "DIR") == 0)
        type = new DirCheck(fields[1], function, priority, fields[4], fields[5]);
    else if (count == 6 && strcmp(kind, "EXEC") == 0)
        type = new ExecCheck(fields[1], function, priority, fields[4], fields[5]);
    else if (count == 6 && strcmp(kind, "DEFAULT") == 0)
        type = new DefaultCheck(fields[1], function, priority, fields[4], fields[5]);
    else if (count == 7 && strcmp(kind, "EXT") == 0)
        type = new ExtCheck(fields[1], function, priority, fields[4], fields[5], fields[6]);
    else if (count == 8 && strcmp(kind, "BIN") == 0)
        type = new BinCheck(fields[1], function, priority, fields[4], fields[5], fields[6],
                            atoi(fields[7]));
    if (type == nullptr)
        return 0;
    typeChecks.insert(type);
    return 1;
}

// A button or popup record: label, command, priority, line, notify.
int parseEntry(int count, char **fields, CommandEntryList &list)
{
    if (count != 5)
        return 0;
    CommandFunction function = commandTable.find(fields[1]);
    if (function == nullptr)
        return 0;
    list.insert(new CommandEntry(fields[0], function, atoi(fields[2]), fields[3], fields[4]));
    return 1;
}

// A menu record: number and title, or number, label, command, priority, line, notify.
int parseMenu(int count, char **fields)
{
    if (count != 2 && count != 6)
        return 0;
    int number = atoi(fields[0]);
    if (number < 0 || number >= userMenuCount)
        return 0;
    UserMenu &menu = menus[number];
    if (count == 2) {
        // The title store keeps what fits; the rest of a longer title is dropped.
        strncpy(menu.title, fields[1], sizeof menu.title - 1);
        menu.title[sizeof menu.title - 1] = '\0';
        return 1;
    }
    CommandFunction function = commandTable.find(fields[2]);
    if (function == nullptr)
        return 0;
    menu.entries.insert(new CommandEntry(fields[1], function, atoi(fields[3]), fields[4], fields[5]));
    return 1;
}

// A start-up record: panel, start directory, list format.
int parseMain(int count, char **fields)
{
    if (count != 3)
        return 0;
    if (strcmp(fields[0], "LeftDirectory") == 0)
        leftListBox.setStartup(fields[2], fields[1]);
    else if (strcmp(fields[0], "RightDirectory") == 0)
        rightListBox.setStartup(fields[2], fields[1]);
    else
        return 0;
    return 1;
}

// Fields are only read when the count fits a record, and no record has more
// than eight, so a line of more than resourceFieldSlots fields is refused here.
int parseRecord(ResourceSection section, int count, char **fields)
{
    switch (section) {
    case typeCheckSection:
        return count >= 6 && count <= 8 ? parseTypeCheck(count, fields) : 0;
    case buttonSection:
        return parseEntry(count, fields, buttonEntries);
    case popupSection:
        return parseEntry(count, fields, popupEntries);
    case menuSection:
        return parseMenu(count, fields);
    case mainSection:
        return parseMain(count, fields);
    case noSection:
        break;
    }
    return 1;
}

const char notRegularFile[] = "Not a regular file";

const char *refusalOf(const struct stat &status)
{
    return S_ISDIR(status.st_mode) ? strerror(EISDIR) : notRegularFile;
}

// Opens name for reading when it is a regular file. Anything else that is
// there (a directory, a FIFO, a device) is refused without being read:
// opening a FIFO waits for a writer, and a device such as /dev/zero never
// ends. NULL with *refusal NULL when name does not open at all.
FILE *openRegularFile(const char *name, const char **refusal)
{
    *refusal = nullptr;
    struct stat status;
    // Looked at first, so that a device is not even opened.
    if (stat(name, &status) != 0)
        return nullptr;
    if (!S_ISREG(status.st_mode)) {
        *refusal = refusalOf(status);
        return nullptr;
    }
    // The name may have been replaced since: O_NONBLOCK keeps a FIFO from
    // holding the open, and fstat tells what was opened.
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *refusal = refusalOf(status);
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE *file = fdopen(fd, "r");
    if (file == nullptr)
        close(fd);
    return file;
}

// The file was found but cannot be read whole: starting with what was read
// would look like a configuration that defines nothing.
[[noreturn]] void endUnreadable(const char *name, const char *reason)
{
    printf("Can't read resourcefile <%s>: %s\n", name, reason);
    fflush(stdout);
    exit(1);
}

} // namespace

int parseResourceFile(FILE *file)
{
    return parseResourceLines(file, parseRecord);
}

FILE *openResourceFile(const char *globalName, char *openedName, const char **refusal)
{
    FILE *file = nullptr;
    const char *why = nullptr;
    const char *name = globalName;
    const char *home = getenv("HOME");
    char userName[resourceNameSize];
    if (home != nullptr) {
        int length = snprintf(userName, sizeof userName, "%s/.telvorc", home);
        // A HOME too long for the name would open a cut, wrong name: use the global file.
        if (length >= 0 && (size_t) length < sizeof userName) {
            name = userName;
            file = openRegularFile(userName, &why);
        }
    }
    // A user's file that is there but refused ends the search, as one that
    // fails to read does.
    if (file == nullptr && why == nullptr) {
        name = globalName;
        file = openRegularFile(globalName, &why);
    }
    if ((file != nullptr || why != nullptr) && openedName != nullptr)
        snprintf(openedName, resourceNameSize, "%s", name);
    if (refusal != nullptr)
        *refusal = why;
    return file;
}

void readResourceFile()
{
    char name[resourceNameSize];
    const char *refusal = nullptr;
    FILE *file = openResourceFile(globalResourceFileName, name, &refusal);
    if (file == nullptr && refusal != nullptr)
        endUnreadable(name, refusal);
    if (file == nullptr) {
        // The message is the program's own, spelling included.
        printf("Resourcefile not found!\n");
        fflush(stdout);
        exit(1);
    }
    int readError = parseResourceFile(file);
    fclose(file);
    if (readError != 0)
        endUnreadable(name, strerror(readError));
    // The parse errors belong before the window, also when stdout is no terminal.
    fflush(stdout);
    for (UserMenu &menu : menus)
        menu.entries.sort();
    buttonEntries.sort();
    typeChecks.sort();
    popupEntries.sort();
}
