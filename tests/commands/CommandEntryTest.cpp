/*
 * Tests CommandEntry and CommandEntryList without a display: copying at construction, ordering by
 * priority, and invoke running the notify shell command before calling the command function.
 * recordingCommand stores its CommandContext into `seen` and returns 7, which invoke must pass
 * back. notifyMark names a file that the notify commands touch, so that the command can tell
 * whether notify ran first. Failures of the notify command are read back through log capture. The
 * invoke tests point activeListBox and passiveListBox at a bare ListBox and set both to null at
 * the end.
 */
#include <gtest/gtest.h>

#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/CommandEntryList.h"
#include "panels/ListBox.h"
#include "shell/globals.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// What the command function saw.
struct Seen {
    int calls = 0;
    bool notifyRanFirst = false;
    std::string title;
    std::string line;
    bool hasLine = false;
    int *positions = nullptr;
    int count = -1;
    DirEntry *entry = nullptr;
};
Seen seen;
std::string notifyMark;

int recordingCommand(CommandContext *context)
{
    seen.calls++;
    struct stat status;
    // stat succeeds only if the notify command already created the mark file; an empty mark counts
    // as not run.
    seen.notifyRanFirst = !notifyMark.empty() && stat(notifyMark.c_str(), &status) == 0;
    // A null title is recorded as empty.
    seen.title = context->title ? context->title : "";
    seen.hasLine = context->commandLine != nullptr;
    seen.line = seen.hasLine ? context->commandLine : "";
    seen.positions = context->selectedPositions;
    seen.count = context->selectedCount;
    seen.entry = context->entry;
    // Nonzero and distinctive, so tests can tell that invoke returns the command's own result.
    return 7;
}

int noCommand(CommandContext *) { return 0; }

} // namespace

TEST(CommandEntryTest, KeepsCopiesAndNullFields)
{
    char label[] = "Edit";
    char line[] = "vi ({a})";
    CommandEntry entry(label, noCommand, 3, line, nullptr);
    // Changing the source buffers after construction shows the entry keeps its own copies.
    label[0] = line[0] = 'X';
    EXPECT_STREQ(entry.name, "Edit");
    EXPECT_STREQ(entry.commandLine, "vi ({a})");
    EXPECT_EQ(entry.notify, nullptr);
    EXPECT_EQ(entry.priority, 3);
    // A null line stays null, while an empty notify stays an empty string rather than becoming
    // null.
    CommandEntry bare("Bare", noCommand, 0, nullptr, "");
    EXPECT_EQ(bare.commandLine, nullptr);
    EXPECT_STREQ(bare.notify, "");
}

// Higher priority first; equal priorities end where the exchange sort leaves
// them, starting from the list built by prepending in file order.
TEST(CommandEntryTest, OrderedByPriorityAsTheExchangeSortLeavesTies)
{
    struct Case {
        std::vector<std::pair<const char *, int>> file;
        std::vector<std::string> expected;
    };
    // Third case: prepending gives e, d, c, b, a; the sort puts b first, then the zeros as c, e,
    // a, then d.
    const Case cases[] = {
        {{{"zero", 0}, {"five", 5}, {"minus", -1}}, {"five", "zero", "minus"}},
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"c", "b", "a"}},
        {{{"a", 0}, {"b", 5}, {"c", 0}, {"d", -1}, {"e", 0}}, {"b", "c", "e", "a", "d"}},
        {{{"low", -7}, {"high", 100}}, {"high", "low"}},
    };
    for (const Case &c : cases) {
        CommandEntryList list;
        for (const auto &record : c.file)
            list.insert(new CommandEntry(record.first, noCommand, record.second, "", ""));
        list.sort();
        std::vector<std::string> order;
        for (CommandEntry *entry = list.first(); entry != nullptr; entry = list.next())
            order.push_back(entry->name);
        EXPECT_EQ(order, c.expected);
    }
    CommandEntry high("h", noCommand, 1, "", "");
    CommandEntry low("l", noCommand, 0, "", "");
    CommandEntry same("s", noCommand, 1, "", "");
    // precedes returns 1 only for strictly higher priority; equal priorities give 0 both ways.
    EXPECT_EQ(high.precedes(&low), 1);
    EXPECT_EQ(low.precedes(&high), 0);
    EXPECT_EQ(high.precedes(&same), 0);
    EXPECT_EQ(same.precedes(&high), 0);
}

// Without a list widget (no display) the snapshot is "nothing selected".
TEST(CommandEntryTest, InvokeRunsNotifyThenCommandWithContext)
{
    startLogCaptureForTests();
    newLogText();
    TempDir tree;
    notifyMark = tree.file("notified");
    ListBox panel;
    // A default ListBox has no list widget, which is what makes the snapshot empty.
    ASSERT_EQ(panel.listWidget, nullptr);
    activeListBox = &panel;
    passiveListBox = &panel;

    struct Case {
        const char *notify;
        const char *line;
        const char *log;  // the log's last line; NULL for the touch-and-fail line
        bool markExpected;
    };
    // Single quotes keep the temporary path one shell word.
    const std::string touch = "touch '" + notifyMark + "'";
    const std::string touchAndFail = touch + "; exit 1";
    const Case cases[] = {
        {nullptr, "ls", "", false},
        {"", nullptr, "", false},
        {touch.c_str(), "ls ({A})", "", true},
        {"exit 1", "", "Notify-Sequence 'exit 1' failed!\n", false},
        {touchAndFail.c_str(), "x", nullptr, true},
        {"/no/such/notify/program", "x", "Notify-Sequence '/no/such/notify/program' failed!\n", false},
    };
    // Any distinct pointer works because the test only checks that invoke passes it through
    // unchanged.
    DirEntry *entry = reinterpret_cast<DirEntry *>(&panel);  // only compared, never read
    for (const Case &c : cases) {
        SCOPED_TRACE(c.notify ? c.notify : "(no notify)");
        // Removing the mark before each case keeps an earlier touch from counting.
        remove(notifyMark.c_str());
        seen = Seen();
        CommandEntry command("Label", recordingCommand, 0, c.line, c.notify);
        EXPECT_EQ(command.invoke(entry), 7);
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.notifyRanFirst, c.markExpected);
        EXPECT_EQ(seen.title, "Label");
        EXPECT_EQ(seen.hasLine, c.line != nullptr);
        EXPECT_EQ(seen.line, c.line ? c.line : "");
        EXPECT_EQ(seen.positions, nullptr);
        EXPECT_EQ(seen.count, 0);
        EXPECT_EQ(seen.entry, entry);
        // The shell's own complaint about a missing program may come first.
        std::string log = newLogText();
        std::string last = c.log != nullptr ? c.log : "Notify-Sequence '" + touchAndFail + "' failed!\n";
        // Compares only the tail, guarding against a log shorter than the expected line.
        EXPECT_EQ(log.substr(log.size() >= last.size() ? log.size() - last.size() : 0), last);
        // "Notify-Sequence" must appear exactly where the expected last line starts, or nowhere
        // when none is expected.
        EXPECT_EQ(log.find("Notify-Sequence"), last.empty() ? std::string::npos : log.size() - last.size());
    }
    activeListBox = passiveListBox = nullptr;
}

// An empty notify command goes to the shell like any other, and a null one
// does not: where no shell can be started, only the empty one fails.
TEST(CommandEntryTest, EmptyNotifyGoesToTheShellNullDoesNot)
{
    startLogCaptureForTests();
    newLogText();
    ListBox panel;
    activeListBox = &panel;
    passiveListBox = &panel;
    // The limits are set in a child process, so the test process can still start processes
    // afterwards.
    std::string report = runInChild([] {
        // No process may be started: the superuser is not held by the limit,
        // so the child becomes nobody first.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
            _exit(2);
        // A process limit of 0 makes starting a shell fail for this user.
        struct rlimit none = {0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            _exit(4);
        std::string trace;
        // Null first, then the empty string, with a fresh `seen` each time.
        for (const char *notify : {(const char *) nullptr, ""}) {
            seen = Seen();
            CommandEntry command("Label", recordingCommand, 0, "x", notify);
            int result = command.invoke(nullptr);
            trace += std::to_string(result) + " " + std::to_string(seen.calls) + " [" + newLogText() + "] ";
        }
        reportFromChild(trace.c_str());
        _exit(0);
    });
    // Both invokes still run the command once and return 7; only the empty notify logs a failure.
    EXPECT_EQ(report, "7 1 [] 7 1 [Notify-Sequence '' failed!\n] ");
    activeListBox = passiveListBox = nullptr;
}
