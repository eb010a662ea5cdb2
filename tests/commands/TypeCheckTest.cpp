/*
 * Checks each kind of file-type test against a fixture directory holding files, links, a FIFO and
 * files of chosen modes. It then checks what TypeCheckList::dispatch logs for entries it cannot
 * read or that are empty. Each check is built fresh per case and given a DirEntry for a name
 * relative to the working directory. Its result and the text from newLogText, which gives what was
 * logged since its last call, are compared. The executable cases need the superuser to give files
 * other owners, and they are rerun in a child whose real ids are otherUid and otherGid while its
 * effective ids stay 0.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "commands/BinCheck.h"
#include "commands/DefaultCheck.h"
#include "commands/DirCheck.h"
#include "commands/ExecCheck.h"
#include "commands/ExtCheck.h"
#include "commands/TypeCheckList.h"
#include "panels/DirEntry.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

const uid_t otherUid = 65534;
const gid_t otherGid = 65534;

// The command given to every check; these tests look only at matching and at dispatch's early
// exits, so it just returns 0.
int neverRuns(CommandContext *)
{
    return 0;
}

std::unique_ptr<DirEntry> entryFor(const std::string &name)
{
    struct stat status;
    // A name that does not exist, such as notes.debian.txt in the extension cases, still gets an
    // entry, with a zeroed stat.
    if (lstat(name.c_str(), &status) == -1)
        memset(&status, 0, sizeof status);
    return std::make_unique<DirEntry>(name.c_str(), &status);
}

// The fixture directory; the checks resolve bare names against the working directory.
class TypeCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        startLogCaptureForTests();
        newLogText();
        // SetUp changes into the temporary directory, so the old working directory is kept here
        // for TearDown.
        ASSERT_NE(getcwd(savedCwd, sizeof savedCwd), nullptr);
        // Lets every user search the directory, so a process running under the other ids can still
        // reach its files.
        chmod(dir.path().c_str(), 0755);
        dir.makeDir("sub");
        dir.makeLink("linkToDir", "sub");
        dir.makeLink("dangling", "nowhere");
        dir.writeFile("plain.txt", "hello\n", 0644);
        dir.writeFile("empty", "", 0644);
        // For EXEC a file counts only when the class that applies to the process grants both read
        // and execute, so execOnly (0111) fails and allRx (0555) passes.
        dir.writeFile("mine700", "#!/bin/sh\n", 0700);
        dir.writeFile("other700", "#!/bin/sh\n", 0700);
        dir.writeFile("execOnly", "#!/bin/sh\n", 0111);
        dir.writeFile("allRx", "#!/bin/sh\n", 0555);
        dir.writeFile("groupRx", "#!/bin/sh\n", 0750);
        dir.writeFile("otherGroupRx", "#!/bin/sh\n", 0750);
        dir.writeFile("nobodysGroupRx", "#!/bin/sh\n", 0050);
        dir.makeLink("linkToAllRx", "allRx");
        dir.makeLink("linkToOther700", "other700");
        dir.writeFile("a.tar.gz", "x");
        dir.writeFile(".gz", "x");
        dir.writeFile("A.GZ", "x");
        dir.writeFile("gz", "x");
        dir.writeFile("image.gif", "GIF89a....");
        dir.writeFile("two", "GI");
        dir.writeFile("image.png", std::string("\x89PNG\r\n\x1a\n", 8));
        dir.makeFifo("fifo");
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        // Without root every file stays the test user's, so Matches skips the cases whose results
        // depend on owners.
        if (geteuid() == 0) {
            // Owner and group are compared with the real ids only.
            ASSERT_EQ(chown("other700", otherUid, otherGid), 0);
            ASSERT_EQ(chown("allRx", otherUid, otherGid), 0);
            ASSERT_EQ(chown("groupRx", otherUid, getgid()), 0);
            ASSERT_EQ(chown("otherGroupRx", otherUid, otherGid), 0);
            // Root owns nobodysGroupRx but the owner bits are all zero, so root fails it, while a
            // process in group otherGid passes through the group bits.
            ASSERT_EQ(chown("nobodysGroupRx", 0, otherGid), 0);
        }
    }
    void TearDown() override { ASSERT_EQ(chdir(savedCwd), 0); }

    TempDir dir;
    char savedCwd[4096];
};

const int sameResult = -1;

struct MatchCase {
    const char *label;
    // A factory, so each case gets its own check; ExtCheck and BinCheck need their arguments
    // captured.
    std::function<TypeCheck *()> make;
    const char *name;
    int expected;
    const char *log;  // written while testing
    // EXEC: the result for a process whose real user and group ids are
    // nobody's while its effective ids stay root's.
    int asRealNobody = sameResult;
};

TypeCheck *dirCheck() { return new DirCheck("d", neverRuns, 0, "", ""); }
TypeCheck *execCheck() { return new ExecCheck("x", neverRuns, 0, "", ""); }
TypeCheck *defaultCheck() { return new DefaultCheck("f", neverRuns, 0, "", ""); }
std::function<TypeCheck *()> extCheck(const char *extension)
{
    return [extension] { return new ExtCheck("e", neverRuns, 0, "", "", extension); };
}
std::function<TypeCheck *()> binCheck(const char *sequence, int offset)
{
    return [sequence, offset] { return new BinCheck("b", neverRuns, 0, "", "", sequence, offset); };
}

const char noSuchFile[] = "stat() failed: No such file or directory.\n";

std::vector<MatchCase> matchCases()
{
    // Extensions must end the name and case counts: ".gz" matches a.tar.gz and the name ".gz" but
    // not A.GZ or gz. Byte sequences pair digits from the offset: "4749463" drops its odd last
    // digit and still matches image.gif, and "4" yields no bytes, so any readable file matches. A
    // negative offset, a missing file or a FIFO gives 0 without a log line.
    return {
        {"DirOnDirectory", dirCheck, "sub", 1, ""},
        {"DirOnDotDot", dirCheck, "..", 1, ""},
        {"DirOnLinkToDirectory", dirCheck, "linkToDir", 1, ""},
        {"DirOnFile", dirCheck, "plain.txt", 0, ""},
        {"DirOnLinkToFile", dirCheck, "linkToAllRx", 0, ""},
        {"DirOnDanglingLink", dirCheck, "dangling", 0, noSuchFile},
        {"ExecOwnedRwx", execCheck, "mine700", 1, "", 0},
        {"ExecOtherOwnerRwx", execCheck, "other700", 0, "", 1},
        {"ExecExecuteOnly", execCheck, "execOnly", 0, "", 0},
        {"ExecAllReadExecute", execCheck, "allRx", 1, "", 1},
        {"ExecGroupIsRealGroup", execCheck, "groupRx", 1, "", 1},
        {"ExecOtherGroup", execCheck, "otherGroupRx", 0, "", 1},
        {"ExecGroupOnlyOtherGroup", execCheck, "nobodysGroupRx", 0, "", 1},
        {"ExecPlainFile", execCheck, "plain.txt", 0, "", 0},
        {"ExecDirectory", execCheck, "sub", 0, "", 0},
        {"ExecLinkToDirectory", execCheck, "linkToDir", 0, "", 0},
        {"ExecLinkToExecutable", execCheck, "linkToAllRx", 1, "", 1},
        {"ExecLinkToOthersFile", execCheck, "linkToOther700", 0, "", 1},
        {"ExecDanglingLink", execCheck, "dangling", 0, noSuchFile, 0},
        {"ExtDoubleEnding", extCheck(".gz"), "a.tar.gz", 1, ""},
        {"ExtWholeName", extCheck(".gz"), ".gz", 1, ""},
        {"ExtOtherCase", extCheck(".gz"), "A.GZ", 0, ""},
        {"ExtWithoutDot", extCheck(".gz"), "gz", 0, ""},
        {"ExtLongerThanName", extCheck(".tar.gz"), "gz", 0, ""},
        {"ExtEmpty", extCheck(""), "plain.txt", 1, ""},
        // The sample's types: the ending at the end of the name only.
        {"ExtInsideTheName", extCheck(".deb"), "notes.debian.txt", 0, ""},
        {"ExtLastOfSeveralDots", extCheck(".txt"), "notes.debian.txt", 1, ""},
        {"ExtBeforeAnotherEnding", extCheck(".tar.gz"), "x.tar.gz.part", 0, ""},
        {"BinSixDigits", binCheck("474946", 0), "image.gif", 1, ""},
        {"BinSevenDigits", binCheck("4749463", 0), "image.gif", 1, ""},
        {"BinUpperCaseDigits", binCheck("89504E47", 0), "image.png", 1, ""},
        {"BinAtOffset", binCheck("504e47", 1), "image.png", 1, ""},
        {"BinWrongBytes", binCheck("89504e47", 0), "image.gif", 0, ""},
        {"BinShortFile", binCheck("474946", 0), "two", 0, ""},
        {"BinEmptySequence", binCheck("", 0), "empty", 1, ""},
        {"BinSingleDigit", binCheck("4", 0), "plain.txt", 1, ""},
        {"BinNegativeOffset", binCheck("", -1), "plain.txt", 0, ""},
        {"BinMissingFile", binCheck("", 0), "dangling", 0, ""},
        {"BinFifo", binCheck("00", 0), "fifo", 0, ""},
        {"DefaultText", defaultCheck, "plain.txt", 1, ""},
        {"DefaultEmptyFile", defaultCheck, "empty", 0, ""},
        {"DefaultDirectory", defaultCheck, "sub", 0, ""},
        {"DefaultFifoWithoutWriter", defaultCheck, "fifo", 0, ""},
        {"DefaultDanglingLink", defaultCheck, "dangling", 0, ""},
    };
}

class TypeCheckTest_Match : public TypeCheckTest, public testing::WithParamInterface<MatchCase> {};

TEST_P(TypeCheckTest_Match, Matches)
{
    const MatchCase &c = GetParam();
    if (c.asRealNobody != sameResult && geteuid() != 0)
        GTEST_SKIP() << "the EXEC cases need the superuser: the fixture's owners are set with chown";
    // The check and the entry are built in the parent, so the child below tests the same objects
    // after changing only its ids.
    std::unique_ptr<TypeCheck> type(c.make());
    std::unique_ptr<DirEntry> entry = entryFor(c.name);
    int result = type->matches(entry.get());
    EXPECT_EQ(newLogText(), c.log);
    EXPECT_EQ(result, c.expected);
    if (c.asRealNobody == sameResult)
        return;

    // Only the real ids count: a process that is nobody by its real ids and
    // root by its effective ones is judged as nobody.
    std::string seen = runInChild([&] {
        // Supplementary groups go first, then the group ids before the user ids: real ids become
        // otherUid and otherGid while effective and saved ids stay 0. On failure the child exits
        // with 2 before any report.
        if (setgroups(0, nullptr) != 0 || setresgid(otherGid, 0, 0) != 0 || setresuid(otherUid, 0, 0) != 0)
            _exit(2);
        int asNobody = type->matches(entry.get());
        // The report has the form "result log", matching the expected string built below; for
        // other700, which the other user owns, it is "1 ".
        std::string report = std::to_string(asNobody) + " " + newLogText();
        reportFromChild(report.c_str());
        _exit(0);
    });
    EXPECT_EQ(seen, std::to_string(c.asRealNobody) + " " + c.log);
}

INSTANTIATE_TEST_SUITE_P(Fixture, TypeCheckTest_Match, testing::ValuesIn(matchCases()),
                         [](const testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.label); });

// A FIFO with a writer that sends nothing: a blocking read would wait forever.
TEST_F(TypeCheckTest, FifoWithSilentWriterDoesNotBlock)
{
    // Opening the FIFO read-write returns at once and makes this descriptor a writer. Both checks
    // then face a FIFO with a writer but no data, and they must return 0 instead of waiting.
    int writer = open("fifo", O_RDWR);
    ASSERT_GE(writer, 0);
    std::unique_ptr<DirEntry> entry = entryFor("fifo");
    DefaultCheck byDefault("f", neverRuns, 0, "", "");
    BinCheck byBytes("b", neverRuns, 0, "", "", "", 0);
    EXPECT_EQ(byDefault.matches(entry.get()), 0);
    EXPECT_EQ(byBytes.matches(entry.get()), 0);
    close(writer);
}

struct DecodeCase {
    const char *sequence;
    std::string bytes;
};

TEST(TypeCheckTest_BinCheck, DecodesDigitPairs)
{
    const DecodeCase cases[] = {
        {"", ""},
        {"4", ""},
        {"4a4A", "JJ"},
        {"474946", "GIF"},
        {"4749463", "GIF"},
        {"7z", "\x07"},
        {"zz", std::string(1, '\0')},
        {"1f8b", "\x1f\x8b"},
        {"ff00", std::string("\xff\0", 2)},
    };
    for (const DecodeCase &c : cases) {
        // The offset 7 is kept as given. Digits pair into bytes in either case, and an odd last
        // digit is dropped. As "7z" and "zz" show, a non-hex digit counts as 0.
        BinCheck check("b", neverRuns, 0, "", "", c.sequence, 7);
        EXPECT_EQ(std::string(check.bytes, (size_t) check.length), c.bytes) << c.sequence;
        EXPECT_EQ(check.offset, 7);
    }
}

// dispatch stops before any type when the entry cannot be read, and warns
// about an empty one; neither case needs a command to run.
class TypeCheckTest_Dispatch : public TypeCheckTest {
protected:
    void SetUp() override
    {
        TypeCheckTest::SetUp();
        // Empty as well: its size warning must not come before the access check.
        dir.writeFile("secret", "", 0000);
    }
};

TEST_F(TypeCheckTest_Dispatch, DanglingLinkGivesOnlyTheAccessLine)
{
    TypeCheckList types;
    types.insert(new DefaultCheck("f", neverRuns, 0, "", ""));
    std::unique_ptr<DirEntry> entry = entryFor("dangling");
    types.dispatch(entry.get());
    // Only the access line appears: no type is tried, not even the default, and no size warning
    // follows.
    EXPECT_EQ(newLogText(), "access( \"dangling\", R_OK): No such file or directory.\n");
}

TEST_F(TypeCheckTest_Dispatch, EmptyFileThatNothingMatchesGivesTheWarningOnly)
{
    TypeCheckList types;
    types.insert(new DefaultCheck("f", neverRuns, 0, "", ""));
    // Neither check matches an empty file, since the default check rejects it and "00" needs one
    // byte, so only the size warning is logged.
    types.insert(new BinCheck("b", neverRuns, 0, "", "", "00", 0));
    std::unique_ptr<DirEntry> entry = entryFor("empty");
    types.dispatch(entry.get());
    EXPECT_EQ(newLogText(), "Warning: Filesize(\"empty\") = 0.\n");
}

// The superuser may read anything, so then the unreadable case runs as another user.
TEST_F(TypeCheckTest_Dispatch, UnreadableFileGivesOnlyTheAccessLine)
{
    auto dispatchSecret = [] {
        TypeCheckList types;
        types.insert(new DefaultCheck("f", neverRuns, 0, "", ""));
        types.insert(new ExtCheck("e", neverRuns, 5, "", "", ""));
        std::unique_ptr<DirEntry> entry = entryFor("secret");
        // Clearing inside the lambda keeps setup output out, also in the unprivileged process.
        newLogText();
        types.dispatch(entry.get());
        return newLogText();
    };
    // As root the access check would succeed, so the case runs unprivileged.
    std::string text = geteuid() == 0 ? runUnprivileged(dispatchSecret) : dispatchSecret();
    EXPECT_EQ(text, "access( \"secret\", R_OK): Permission denied.\n");
}

} // namespace
