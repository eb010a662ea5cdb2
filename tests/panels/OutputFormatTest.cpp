/*
 * Checks that OutputFormat turns one DirEntry and a format string of macros such as ({Name}-30)
 * into one line of text, with each case a FormatCase run against a shared fixture. The Fixture
 * builds a temporary directory holding every file kind the cases need and reads each file into a
 * DirEntry whose owner and group are forced to root or to unnamed ids. It also adds three entries
 * made from hand-built status records. The suite creates the fixture and one OutputFormat once,
 * and each case calls startFill before format. The case then compares both the resulting text and
 * the captured log. Two further tests check the order in which the macros are tried and check that
 * owner names are looked up afresh on each fill, inside a child that has its own passwd and group
 * files.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <pwd.h>
#include <grp.h>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <unistd.h>

#include "panels/DirEntry.h"
#include "panels/OutputFormat.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

const time_t fixedTime = 981173106; // 03-Feb-01 04:05:06 UTC
// Owner and group ids wider than the default format's columns, without names.
const uid_t wideUid = 123456789;
const gid_t wideGid = 987654321;

// One parameter of the suite: entry is a key of Fixture::entries, format goes to
// OutputFormat::format, expected is its text and log is what the log gained meanwhile.
struct FormatCase {
    const char *label;
    std::string entry;
    std::string format;
    std::string expected;
    std::string log;
};

// Lets googletest print a case as its label when it reports a parameter, rather than dumping the
// struct's bytes.
std::ostream &operator<<(std::ostream &out, const FormatCase &c)
{
    return out << c.label;
}

// Pads on the right to width, e.g. left("plain", 30) is plain and 25 blanks; width must be at
// least the value's length, or the unsigned difference wraps.
std::string left(const std::string &value, size_t width)
{
    return value + std::string(width - value.size(), ' ');
}

// Pads on the left to width, e.g. right("plain", 8191) is 8186 blanks then plain; the same width
// precondition as left holds.
std::string right(const std::string &value, size_t width)
{
    return std::string(width - value.size(), ' ') + value;
}

// One fixture directory for every case: each kind of file the panel shows,
// owners without a name, and names that look like shell syntax or macros.
class Fixture {
public:
    Fixture()
    {
        // The date cases expect the fixed time shown in UTC, whatever zone the machine runs in;
        // tzset makes the C library read the new TZ.
        setenv("TZ", "UTC", 1);
        tzset();
        // Needed before any formatting so that newLogText later returns the messages format wrote,
        // such as the readlink failure.
        startLogCaptureForTests();
        // 12345 bytes give a five-digit size, wider than the ({Size}3) and ({Size}4) columns that
        // several cases use.
        dir.writeFile("plain", std::string(12345, 'x'), 0644);
        dir.writeFile("empty", "", 0644);
        // The set-user-id bit is set so that the mode case can show it is left out: 04755 prints
        // as " 755".
        dir.writeFile("setuid", "", 04755);
        dir.makeDir("sub", 0755);
        dir.makeDir("a directory with a long name", 0755);
        dir.makeLink("link", "plain");
        dir.makeLink("dirlink", "sub");
        dir.makeLink("dangling", "nowhere");
        // The target holds a tab, a newline and a delete byte, which the expected line shows as
        // '?' after the arrow.
        dir.makeLink("control link", "to\tx\ny\x7f");
        // Read here while it exists and unlinked below, so that its later readlink fails with
        // errno 2.
        dir.makeLink("gone", "plain");
        dir.makeFifo("fifo");
        // Set after creation so that the umask cannot trim the mode the "mode fifo" case expects
        // as p644.
        chmod(dir.file("fifo").c_str(), 0644);
        dir.writeFile("stranger", "", 0644);
        for (const char *name : {"a b", "it's", "say \"hi\"", "$HOME", "`id`", "new\nline", "({Name}-30)",
                                 "({Size}3)", "x)y", "({Name}99999)", "tab\there", "\x01" "bell\a del\x7f"})
            dir.writeFile(name, "hello", 0644);
        // Fixes the modification time of plain only; the date cases all use that entry or records
        // built below.
        struct timeval times[2] = {{fixedTime, 0}, {fixedTime, 0}};
        utimes(dir.file("plain").c_str(), times);

        // Each name is read into its own DirEntry; several names are themselves macros or shell
        // syntax, so the cases can check that inserted text is not expanded again.
        for (const char *name : {"plain", "empty", "setuid", "sub", "link", "dirlink", "dangling", "gone", "fifo",
                                 "stranger", "a b", "it's", "say \"hi\"", "$HOME", "`id`", "new\nline",
                                 "({Name}-30)", "({Size}3)", "x)y", "({Name}99999)", "tab\there",
                                 "\x01" "bell\a del\x7f", "control link", "a directory with a long name"})
            add(name, dir.file(name));
        // A character device of our own if the system lets us make one.
        std::string device = dir.file("chardev");
        // mknod and chmod must both succeed, the chmod so that the umask cannot change 0666;
        // otherwise /dev/null stands in as the character device.
        if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 && chmod(device.c_str(), 0666) == 0)
            add("chardev", device);
        else
            add("chardev", "/dev/null");
        // A block device needs the superuser; without one its case is skipped.
        std::string block = dir.file("blockdev");
        // Without this entry the entries map has no blockdev, and the test body skips that case
        // for a non-superuser.
        if (mknod(block.c_str(), S_IFBLK | 0660, makedev(7, 0)) == 0 && chmod(block.c_str(), 0660) == 0)
            add("blockdev", block);
        // The link disappears between reading and formatting.
        unlink(dir.file("gone").c_str());

        // A zeroed record, so every field that the cases do not set stays 0.
        struct stat status;
        memset(&status, 0, sizeof status);
        status.st_mode = S_IFREG | 0644;
        // A time beyond what the date conversion handles; the "date out of range" case expects
        // (unknown time).
        status.st_mtime = LLONG_MAX;
        entries["far future"] = new DirEntry("far future", &status);
        // Of today's sizes, owned by ids that no database names: their
        // records are made here, so no superuser is needed to chown them.
        status.st_mtime = fixedTime;
        // Eleven digits, one more than the default format's ({Size}10) column, so the line shows
        // how a number wider than its column is placed.
        status.st_size = 21474836480; // 20 GiB
        // Nine digits against the eight-column ({Uid}8) and ({Gid}-8); the test body asserts that
        // no user or group has these ids.
        status.st_uid = wideUid;
        status.st_gid = wideGid;
        entries["huge"] = new DirEntry("huge", &status);
        // The same size and time owned by root, so the name cases can cut "root" to "ro" and
        // "roo".
        status.st_uid = 0;
        status.st_gid = 0;
        entries["huge of root"] = new DirEntry("huge of root", &status);
    }
    // entries owns its DirEntry pointers, so each is deleted here.
    ~Fixture()
    {
        for (auto &item : entries)
            delete item.second;
    }

    // lstat describes a link itself rather than its target; any failure aborts, since every case
    // assumes the entry exists.
    void add(const char *name, const std::string &path)
    {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0)
            abort();
        // The owners the lines name, whoever runs the tests: root, and for
        // the stranger ids that no user or group has. The list reads them
        // from this status, so no chown is needed.
        bool stranger = strcmp(name, "stranger") == 0;
        // Owners are set in the record, so the lines name root whoever runs the tests.
        status.st_uid = stranger ? 54321 : 0;
        status.st_gid = stranger ? 54322 : 0;
        entries[name] = new DirEntry(name, &status);
    }

    TempDir dir;
    std::map<std::string, DirEntry *> entries;
};

// Created in SetUpTestSuite and shared by every case of the suite.
Fixture *fixture = nullptr;
OutputFormat *outputFormat = nullptr;

class OutputFormatTest : public ::testing::TestWithParam<FormatCase> {
protected:
    // Built once for the whole suite, so the files and their times stay the same across cases.
    static void SetUpTestSuite()
    {
        fixture = new Fixture;
        outputFormat = new OutputFormat;
    }
    static void TearDownTestSuite()
    {
        delete outputFormat;
        delete fixture;
    }
};

} // namespace

TEST_P(OutputFormatTest, FormatsTheLine)
{
    const FormatCase &c = GetParam();
    // These ids must have no name, or the expected numeric columns would be wrong; asserted in
    // each case, just before use.
    ASSERT_EQ(getpwuid(54321), nullptr);
    ASSERT_EQ(getgrgid(54322), nullptr);
    ASSERT_EQ(getpwuid(wideUid), nullptr);
    ASSERT_EQ(getgrgid(wideGid), nullptr);
    DirEntry *entry = fixture->entries[c.entry];
    // Only the block device may be absent, and only when not running as the superuser; any other
    // missing key fails the next assertion.
    if (entry == nullptr && c.entry == "blockdev" && geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to make a block device";
    ASSERT_NE(entry, nullptr) << c.entry;
    // Drains what earlier cases logged, so the comparison below sees only this call's messages.
    newLogText();
    // The passive panel's case: the process stands elsewhere.
    ASSERT_EQ(chdir("/"), 0);
    // Each line is a fresh fill; the last test shows that a fill boundary is when owner names are
    // looked up again.
    outputFormat->startFill();
    // The fixture directory is passed as the panel's path while the process stands in "/"; format
    // returns 1 in every case, including the one whose readlink fails.
    EXPECT_EQ(outputFormat->format(entry, c.format.c_str(), fixture->dir.path().c_str()), 1);
    EXPECT_EQ(std::string(outputFormat->text), c.expected);
    EXPECT_EQ(newLogText(), c.log);
}

// Lines are capped at 8191 bytes: ({Name}5000)({Name}5000) gives 5000 + 3191 columns, and
// ({Name}8185)({Size}10) leaves room for only 6 of the 11 digits, giving 214748.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputFormatTest,
    ::testing::Values(
        FormatCase{"empty width", "plain", "({Name})", "p", ""},
        FormatCase{"width 0", "plain", "({Name}0)", "p", ""},
        FormatCase{"width -0", "plain", "({Name}-0)", "p", ""},
        FormatCase{"text after number ignored", "plain", "({Name}-7 wide)|", "plain  |", ""},
        FormatCase{"size wider than its column whole", "plain", "({Size}3)", "12345", ""},
        FormatCase{"size padded", "empty", "({Size}10)", "         0", ""},
        FormatCase{"date day only", "plain", "({Date}9)", "03-Feb-01", ""},
        FormatCase{"date whole", "plain", "({Date}18)", "03-Feb-01 04:05:06", ""},
        FormatCase{"date left", "plain", "({Date}-20)|", "03-Feb-01 04:05:06  |", ""},
        FormatCase{"date out of range", "far future", "({Date}-14)", "(unknown time)", ""},
        FormatCase{"default format", "plain", "({Name}-30) ({Mode}4) ({Uid}8).({Gid}-8) ({Size}10) ({Date}9)",
                   left("plain", 30) + " " + " 644" + " " + "    root" + "." + "root    " + " " + "     12345" +
                       " " + "03-Feb-01",
                   ""},
        FormatCase{"twice", "plain", "({Name}3)|({Name}-6)", "pla|plain ", ""},
        FormatCase{"not a macro", "plain", "({Foo}3) ({name}3) ({Size}3", "({Foo}3) ({name}3) ({Size}3", ""},
        FormatCase{"size takes the name's paren", "plain", "({Size}4 ({Name}5)!", "12345!", ""},
        FormatCase{"name without paren", "plain", "({Name}5 ({Size}3)", "({Name}5 12345", ""},
        FormatCase{"empty format", "plain", "", "", ""},
        FormatCase{"namel directory", "sub", "({NameL}-6)|", "sub/  |", ""},
        FormatCase{"namel link", "link", "({NameL}-16)|", "link@ -> plain  |", ""},
        FormatCase{"namel dangling", "dangling", "({NameL}-20)", "dangling@ -> nowhere", ""},
        FormatCase{"namel unreadable", "gone", "({NameL}-10)|", "gone@ ->  |", "readlink() failed, errno = 2\n"},
        FormatCase{"namel file", "plain", "({NameL}-6)|", "plain |", ""},
        // A name cut at the width keeps its type mark in the last column.
        FormatCase{"namel long directory cut", "a directory with a long name", "({NameL}-21)|",
                   "a directory with a l/|", ""},
        FormatCase{"namel directory cut right-aligned", "a directory with a long name", "({NameL}5)|", "a di/|",
                   ""},
        FormatCase{"namel directory as wide as its name", "sub", "({NameL}-3)|", "su/|", ""},
        FormatCase{"namel directory with room for its slash", "sub", "({NameL}-4)|", "sub/|", ""},
        FormatCase{"namel directory in one column", "sub", "({NameL}1)|", "s|", ""},
        FormatCase{"namel link cut", "link", "({NameL}-4)|", "lin@|", ""},
        FormatCase{"namel link cut in its arrow", "link", "({NameL}-7)|", "link@ -|", ""},
        FormatCase{"namel file cut", "plain", "({NameL}-3)|", "pla|", ""},
        FormatCase{"link to directory", "dirlink", "({NameL}-16)({Mode}4)", "dirlink@ -> sub l777", ""},
        FormatCase{"mode file", "plain", "({Mode}4)", " 644", ""},
        FormatCase{"mode directory", "sub", "({Mode}4)", "d755", ""},
        FormatCase{"mode fifo", "fifo", "({Mode}4)", "p644", ""},
        FormatCase{"mode char device", "chardev", "({Mode}4)", "c666", ""},
        FormatCase{"mode block device", "blockdev", "({Mode}4)", "b660", ""},
        FormatCase{"mode hides setuid", "setuid", "({Mode}4)", " 755", ""},
        FormatCase{"unknown owner", "stranger", "({Uid}8).({Gid}-8)", "   54321.54322   ", ""},
        FormatCase{"blank", "a b", "({Name}-5)|", "a b  |", ""},
        FormatCase{"quote", "it's", "({Name}5)", " it's", ""},
        FormatCase{"double quotes", "say \"hi\"", "({Name}-10)", "say \"hi\"  ", ""},
        FormatCase{"dollar", "$HOME", "[({Name}5)]", "[$HOME]", ""},
        FormatCase{"backquotes", "`id`", "({NameL}-5)", "`id` ", ""},
        FormatCase{"newline", "new\nline", "({Name}-10)", "new?line  ", ""},
        FormatCase{"tab", "tab\there", "({NameL}-9)|", "tab?here |", ""},
        FormatCase{"other control bytes", "\x01" "bell\a del\x7f", "({Name}-11)|", "?bell? del?|", ""},
        FormatCase{"control bytes in a link target", "control link", "({NameL}-24)|",
                   "control link@ -> to?x?y?|", ""},
        // Only what the macros inserted is marked; the format's own bytes stay.
        FormatCase{"tab in the format", "plain", "({Name}-5)\t({Size}5)", "plain\t12345", ""},
        FormatCase{"tab after a cut name", "plain", "({Name}-6)\t|", "plain \t|", ""},
        FormatCase{"control bytes of the format and of the name", "tab\there",
                   "\x01({NameL}-9)\x7f\n({Name}3)\x1b", "\x01tab?here \x7f\ntab\x1b", ""},
        FormatCase{"name is the macro", "({Name}-30)", "[({Name}-12)]", "[({Name}-30) ]", ""},
        FormatCase{"name is a later macro", "({Size}3)", "({NameL}-10)|({Size}3)", "({Size}3) |  5", ""},
        FormatCase{"name with huge width", "({Name}99999)", "({NameL}-13)({Name}2)", "({Name}99999)({", ""},
        FormatCase{"paren inside a value", "x)y", "({Name} ({NameL}4) z)", "x", ""},
        FormatCase{"huge width", "plain", "({Name}99999999999)", right("plain", 8191), ""},
        FormatCase{"most negative width", "plain", "({Name}-2147483648)", left("plain", 8191), ""},
        FormatCase{"line cut at 8191", "plain", "({Name}2147483647)({Size}3)", right("plain", 8191), ""},
        FormatCase{"value kept before the rest of the line", "plain", "({Name}8190)({Size}3)",
                   right("plain", 8190) + "1", ""},
        FormatCase{"widths summing past the line", "plain", "({Name}5000)({Name}5000)",
                   right("plain", 5000) + std::string(3191, ' '), ""},
        FormatCase{"long format", "plain", std::string(9000, 'a'), std::string(8191, 'a'), ""},
        FormatCase{"long parameter", "plain", "({Size}" + std::string(600, ' ') + "7)", "12345", ""},
        // A number wider than its column is shown whole and moves the rest
        // of the line right; one that fits is padded as ever; names are cut.
        FormatCase{"20 GiB in 10 columns", "huge", "({Size}10)|", "21474836480|", ""},
        FormatCase{"20 GiB in 10 columns left-aligned", "huge", "({Size}-10)|", "21474836480|", ""},
        FormatCase{"20 GiB in as many columns", "huge", "({Size}11)|", "21474836480|", ""},
        FormatCase{"20 GiB with room", "huge", "({Size}13)|", "  21474836480|", ""},
        FormatCase{"20 GiB with room left-aligned", "huge", "({Size}-13)|", "21474836480  |", ""},
        FormatCase{"owner id in 8 columns", "huge", "({Uid}8)|", "123456789|", ""},
        FormatCase{"owner id in 8 columns left-aligned", "huge", "({Uid}-8)|", "123456789|", ""},
        FormatCase{"owner id with room", "huge", "({Uid}10)|", " 123456789|", ""},
        FormatCase{"owner id with room left-aligned", "huge", "({Uid}-10)|", "123456789 |", ""},
        FormatCase{"group id in 8 columns", "huge", "({Gid}8)|", "987654321|", ""},
        FormatCase{"group id in 8 columns left-aligned", "huge", "({Gid}-8)|", "987654321|", ""},
        FormatCase{"group id with room", "huge", "({Gid}11)|", "  987654321|", ""},
        FormatCase{"group id with room left-aligned", "huge", "({Gid}-11)|", "987654321  |", ""},
        FormatCase{"owner name cut", "huge of root", "({Uid}2)|", "ro|", ""},
        FormatCase{"group name cut left-aligned", "huge of root", "({Gid}-3)|", "roo|", ""},
        FormatCase{"default format with wide numbers",
                   "huge", "({Name}-30) ({Mode}4) ({Uid}8).({Gid}-8) ({Size}10) ({Date}9)",
                   left("huge", 30) + " " + " 644" + " " + "123456789" + "." + "987654321" + " " + "21474836480" +
                       " " + "03-Feb-01",
                   ""},
        FormatCase{"the sample's left format with wide numbers", "huge",
                   "({NameL}-21) ({Mode}4) ({Uid}-8) ({Size}10) ({Date}9)",
                   left("huge", 21) + "  644 123456789 21474836480 03-Feb-01", ""},
        FormatCase{"a whole number stops at the end of the line", "huge", "({Name}8185)({Size}10)",
                   right("huge", 8185) + "214748", ""}));

// Pins the order in which first and next hand out the macros, which is the order the format
// string's macros are matched in.
TEST(OutputFormatTest, MacrosAreTriedNameLDateSizeGidUidModeName)
{
    OutputFormat format;
    std::string order;
    for (FormatMacro *macro = format.first(); macro != nullptr; macro = format.next())
        order += macro->pattern;
    EXPECT_EQ(order, "({NameL}({Date}({Size}({Gid}({Uid}({Mode}({Name}");
}

namespace {

// Puts the files passwd and group of dir in place of the system's, for this
// process only: a mount namespace of its own (in a user namespace of its own
// when it is no superuser), where nothing propagates back. 0 when the system
// allows no such namespace.
int privateDatabases(const TempDir &dir)
{
    // A superuser can unshare the mount namespace alone; anyone else first needs a user namespace
    // of its own to be allowed to mount.
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return 0;
    // Making "/" recursively private keeps the two bind mounts inside this namespace; the result
    // is 1 only when all three mounts succeed.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(dir.file("passwd").c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) == 0 &&
           mount(dir.file("group").c_str(), "/etc/group", nullptr, MS_BIND, nullptr) == 0;
}

void appendTo(const std::string &path, const char *line)
{
    // Runs in the child, so a failure ends it with status 4 through _exit, which skips the atexit
    // handlers and stdio flushing the child inherited.
    int fd = open(path.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || write(fd, line, strlen(line)) != (ssize_t) strlen(line))
        _exit(4);
    close(fd);
}

} // namespace

// Owner and group names are looked up afresh for each fill: a user and a group
// added while the program runs show by name from the next fill on.
TEST(OutputFormatTest, NamesAreLookedUpAfreshForEachFill)
{
    // Databases holding only root, so ids 54321 and 54322 have no name at the first fill.
    TempDir dir;
    dir.writeFile("passwd", "root:x:0:0:root:/root:/bin/sh\n");
    dir.writeFile("group", "root:x:0:\n");
    // The namespace and the mounts stay in the child process; the parent's user and group lookups
    // are not affected.
    std::string seen = runInChild([&] {
        if (!privateDatabases(dir)) {
            reportFromChild("no namespace");
            _exit(0);
        }
        struct stat status;
        memset(&status, 0, sizeof status);
        status.st_mode = S_IFREG | 0644;
        status.st_uid = 54321;
        status.st_gid = 54322;
        // A hand-built record whose ids match the user and the group appended below.
        DirEntry entry("file", &status);
        OutputFormat format;
        std::string lines;
        // First fill: neither id has a name yet, so both are shown as numbers.
        format.startFill();
        format.format(&entry, "({Uid}8).({Gid}-8)|", "/");
        lines += format.text;
        // The user and the group are added between fills, while the same OutputFormat lives on.
        appendTo(dir.file("passwd"), "added:x:54321:54322::/:/bin/sh\n");
        appendTo(dir.file("group"), "joined:x:54322:\n");
        // The new fill looks the ids up again and now finds the names added above.
        format.startFill();
        format.format(&entry, "({Uid}8).({Gid}-8)|", "/");
        lines += format.text;
        reportFromChild(lines.c_str());
        _exit(0);
    });
    // The child reported that it got no namespace, so the mounts never happened and nothing can be
    // checked.
    if (seen == "no namespace")
        GTEST_SKIP() << "no private mount namespace to add a user and a group in";
    // Each half is the same ({Uid}8).({Gid}-8) line: right-aligned then left-aligned in eight
    // columns, first as numbers and then as the added names.
    EXPECT_EQ(seen, "   54321.54322   |   added.joined  |");
}
