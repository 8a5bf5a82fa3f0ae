// Profiles that are not what they should be: things other than files in their place, files too
// large, links, read-only files, files that go unreadable, the leftovers of killed writers.
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "kernel_fixture.h"
#include "win16.h"

namespace kernel_test {
namespace {

// 1: the read gave the default, 2: the write claimed success.
int ReadAndWrite()
{
    // The result is a set of bits that fits a child's exit status, so 3 would mean both. The
    // profiles used with it either hold x=1 or are no files at all, so 7 can come from the default
    // alone.
    const UINT speed = GetPrivateProfileInt("A", "x", 7, "control.ini");
    const BOOL written = WritePrivateProfileString("A", "x", "2", "control.ini");
    return (speed == 7 ? 1 : 0) | (written ? 2 : 0);
}

using ProfileFaultTest = KernelTest;

// make puts the object at the path ini, in a Windows directory that already exists; root is the
// place for link targets.
struct NotAFileCase {
    const char* what;
    std::function<void(const std::string& ini, const std::string& root)> make;
};

TEST_F(ProfileFaultTest, SomethingOtherThanAFileIsNeitherWaitedOnNorReadNorReplaced)
{
    const NotAFileCase cases[] = {
        {"a FIFO", [](const std::string& ini, const std::string&) { ASSERT_EQ(mkfifo(ini.c_str(), 0644), 0); }},
        {"a link to /dev/zero",
         [](const std::string& ini, const std::string&) { std::filesystem::create_symlink("/dev/zero", ini); }},
        {"a link to a FIFO",
         [](const std::string& ini, const std::string& root) {
             // The target lies outside the Windows directory, so the listing checked below still
             // holds control.ini alone.
             ASSERT_EQ(mkfifo((root + "/fifo").c_str(), 0644), 0);
             std::filesystem::create_symlink(root + "/fifo", ini);
         }},
        {"a link to a device node of its own",
         [](const std::string& ini, const std::string& root) {
             // Only root makes device nodes; elsewhere the FIFO rows stand for them.
             if (mknod((root + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                 ASSERT_EQ(mkfifo((root + "/null").c_str(), 0644), 0);
             }
             std::filesystem::create_symlink(root + "/null", ini);
         }},
    };
    ForEachRow(cases, [&](const NotAFileCase& c) {
        std::filesystem::create_directories(WindowsDir());
        c.make(IniPath(), root_);
        // symlink_status looks at the link itself and status at what it leads to. Comparing both
        // afterwards shows that neither the link nor its target was replaced by a regular file.
        const auto before = std::filesystem::symlink_status(IniPath()).type();
        const auto target_before = std::filesystem::status(IniPath()).type();
        // Opening a FIFO that has no writer can block, and /dev/zero has no end, so the calls run
        // in a child with a time limit. A hang gives kHung here instead of 1.
        EXPECT_EQ(RunBounded(ReadAndWrite), 1) << c.what << " (1: read the default, 2: write succeeded)";
        EXPECT_EQ(std::filesystem::symlink_status(IniPath()).type(), before) << c.what;
        EXPECT_EQ(std::filesystem::status(IniPath()).type(), target_before) << c.what;
        EXPECT_EQ(Entries(), std::vector<std::string>{"control.ini"}) << c.what;
    });
}

TEST_F(ProfileFaultTest, AFileOverTheSizeLimitIsRefused)
{
    std::string big = "[A]\r\nx=1\r\n";
    big.append(";").append(1024 * 1024, 'p').append("\r\n");
    WriteBytes(IniPath(), big);
    EXPECT_EQ(RunBounded(ReadAndWrite), 1) << "1: read the default, 2: write succeeded";
    // Compared as a boolean so that a failure does not print two strings of a megabyte each.
    EXPECT_TRUE(ReadBytes(IniPath()) == big) << "the file changed";

    // Just under the limit is a profile like any other.
    big.resize(1024 * 1024 - 2);
    // The cut leaves 1048574 bytes and this line end brings the file to exactly 1048576, which is
    // still accepted.
    big += "\r\n";
    WriteBytes(IniPath(), big);
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 7, "control.ini"), 1u);
}

TEST_F(ProfileFaultTest, AReadOnlyFileIsNotReplaced)
{
    WriteBytes(IniPath(), "[A]\r\nx=1\r\n");
    // The directory stays writable, so the system itself would allow a new file to be renamed over
    // this one. The refusal has to come from looking at the file.
    chmod(IniPath().c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", "control.ini"));
    EXPECT_EQ(ReadBytes(IniPath()), "[A]\r\nx=1\r\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 7, "control.ini"), 1u);
}

TEST_F(ProfileFaultTest, AWriteThroughLinksReachesTheFileAtTheirEndAndKeepsItsOwnerAndMode)
{
    WriteBytes(root_ + "/shared/real.ini", "[A]\r\nx=1\r\n");
    // A relative link is resolved from the directory it lies in: this one within shared, and the
    // one below from the Windows directory over to shared.
    std::filesystem::create_symlink("real.ini", root_ + "/shared/middle.ini");
    std::filesystem::create_directories(WindowsDir());
    std::filesystem::create_symlink("../shared/middle.ini", IniPath());
    const std::string real = root_ + "/shared/real.ini";
    // An uncommon mode, so that a file newly created with default permissions would be noticed.
    chmod(real.c_str(), 0604);
    // As root the file can belong to someone else, which the write must keep.
    const uid_t owner = geteuid() == 0 ? 65534 : geteuid();
    const gid_t group = geteuid() == 0 ? 65534 : getegid();
    ASSERT_EQ(chown(real.c_str(), owner, group), 0);

    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", "control.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(IniPath()));
    EXPECT_TRUE(std::filesystem::is_symlink(root_ + "/shared/middle.ini"));
    EXPECT_EQ(ReadBytes(real), "[A]\r\nx=2\r\n");
    struct stat status {};
    // lstat does not follow links, so this also shows that the write left a regular file at the
    // end of the chain.
    ASSERT_EQ(lstat(real.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
}

TEST_F(ProfileFaultTest, AFileThatTurnsUnreadableAnswersFromWhatItLastHeldAndSaysSoOnce)
{
    WriteBytes(IniPath(), "[S]\r\nPWProtected=1\r\n");
    ASSERT_EQ(GetPrivateProfileInt("S", "PWProtected", 0, "control.ini"), 1u);
    // A directory in the file's place cannot be read as a file even by root, whom permission bits
    // would not stop.
    std::filesystem::rename(IniPath(), root_ + "/aside.ini");
    std::filesystem::create_directories(IniPath());  // something unreadable in its place

    ::testing::internal::CaptureStderr();
    const UINT first = GetPrivateProfileInt("S", "PWProtected", 0, "control.ini");
    const UINT second = GetPrivateProfileInt("S", "PWProtected", 0, "control.ini");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 1u);
    EXPECT_NE(said.find(IniPath()), std::string::npos) << said;
    // Two reads failed but one line was written, so the second read answered without repeating the
    // message.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(WritePrivateProfileString("S", "PWProtected", "0", "control.ini"));

    // A file that is simply gone reads as the defaults, as it always did.
    std::filesystem::remove(IniPath());
    EXPECT_EQ(GetPrivateProfileInt("S", "PWProtected", 0, "control.ini"), 0u);
}

TEST_F(ProfileFaultTest, AnUnreadableFileNeverReadInThisRunGivesTheDefaults)
{
    std::filesystem::create_directories(IniPath());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GetPrivateProfileInt("S", "PWProtected", 0, "control.ini"), 0u);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
}

// The file starts with PWProtected=1, so an answer of 1 comes from the original file, 7 from the
// default and 0 from the file written later in the last row.
struct HoldCase {
    const char* name;
    bool read_first;              // read once before anything happens to the file
    std::function<void()> change;  // what happens to the file then
    BOOL known;
    UINT answer;       // PWProtected read once the profile is held; 7 is the default
    const char* said;  // in the one line on standard error; nullptr: nothing said
};

// A held profile answers from what it held whenever it cannot be reached, and says whether it knows
// its settings at all.
TEST_F(ProfileFaultTest, AHeldProfileTellsWhetherItsSettingsAreKnownAndOutlivesItsFile)
{
    const auto unreadable = [&] {
        std::filesystem::remove(IniPath());
        std::filesystem::create_directories(IniPath());
    };
    // remove_all copes with the file, with the directory that unreadable puts there, and with
    // nothing.
    const auto removed = [&] { std::filesystem::remove_all(IniPath()); };
    const auto read = [] { return GetPrivateProfileInt("S", "PWProtected", 7, "control.ini"); };
    const HoldCase cases[] = {
        {"readable", false, [] {}, TRUE, 1, nullptr},
        {"never there", false, removed, TRUE, 7, nullptr},
        {"unreadable, nothing held", false, unreadable, FALSE, 7, "settings are unknown until it can be read"},
        {"unreadable after a read", true, unreadable, TRUE, 1, "using what it held when last read"},
        {"removed after a read", true, removed, TRUE, 1, "was removed; using what it held when last read"},
        {"removed after it was unreadable", false,
         [&] {
             // The read in between meets the unreadable file with nothing held. Removing it
             // afterwards does not make the settings known, unlike in the row where the failure
             // was not seen before the file went.
             unreadable();
             read();
             removed();
         },
         FALSE, 7, "cannot read"},
        {"removed after a read, then back with other settings", true,
         [&] {
             removed();
             // Holding while the file is gone answers from the earlier read and gives the one
             // message. The file is then written again, and the second hold has to take up its new
             // value, 0.
             EXPECT_TRUE(HoldPrivateProfile("control.ini"));
             WriteBytes(IniPath(), "[S]\r\nPWProtected=0\r\n");
         },
         TRUE, 0, "was removed"},
    };
    ForEachRow(cases, [&](const HoldCase& c) {
        SCOPED_TRACE(c.name);
        WriteBytes(IniPath(), "[S]\r\nPWProtected=1\r\n");
        ::testing::internal::CaptureStderr();
        if (c.read_first)
            read();
        c.change();
        EXPECT_EQ(HoldPrivateProfile("control.ini"), c.known);
        EXPECT_EQ(read(), c.answer);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.said == nullptr) {
            EXPECT_EQ(said, "");
        } else {
            // The capture began before the first read and the change, so one line is the total for
            // the whole row and not for the last read alone.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
    });
}

TEST_F(ProfileFaultTest, TemporaryFilesOfWritersThatAreGoneAreRemovedByTheNextWrite)
{
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    // Until it is waited for, an ended child still occupies its process id and could pass for a
    // running writer.
    waitpid(dead, nullptr, 0);
    WriteBytes(IniPath(), "[A]\r\nx=1\r\n");
    // The number after tmp is the writer's process id. The three names differ in one respect at a
    // time: a writer that has ended, one that still runs (the parent of this test), and an ended
    // writer of another profile. The write to control.ini may remove just the first.
    const std::string stale = ".control.ini.tmp" + std::to_string(dead) + "-1-0";
    const std::string live = ".control.ini.tmp" + std::to_string(getppid()) + "-1-0";
    const std::string other = ".other.ini.tmp" + std::to_string(dead) + "-1-0";
    for (const std::string& name : {stale, live, other})
        WriteBytes(WindowsDir() + "/" + name, "[A]\r\nx=");

    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", "control.ini"));
    std::vector<std::string> expected{live, other, "control.ini"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

TEST_F(ProfileFaultTest, AByteOrderMarkIsNoPartOfTheFirstLineAndIsKept)
{
    const std::string bom = "\xEF\xBB\xBF";
    WriteBytes(IniPath(), bom + "[ScreenSaver.Tobrinel]\r\nSpeed=10\r\n");
    // If the three bytes counted as text, the first line would not begin with a bracket and the
    // section would not be found.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tobrinel", "Speed", 1, "control.ini"), 10u);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tobrinel", "Speed", "20", "control.ini"));
    EXPECT_EQ(ReadBytes(IniPath()), bom + "[ScreenSaver.Tobrinel]\r\nSpeed=20\r\n");

    // Only at the very start: elsewhere the same bytes are text.
    WriteBytes(IniPath(), "[A]\r\n" + bom + "x=1\r\n");
    EXPECT_EQ(GetPrivateProfileInt("A", bom.c_str(), 7, "control.ini"), 7u);
    // Here the three bytes belong to the key, so asking for them together with x finds the
    // setting, while the bytes alone find nothing.
    EXPECT_EQ(GetPrivateProfileInt("A", (bom + "x").c_str(), 7, "control.ini"), 1u);
}

}  // namespace
}  // namespace kernel_test
