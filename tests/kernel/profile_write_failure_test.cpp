// Writes that cannot be done change nothing and say why, in the words the user reads.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "kernel_fixture.h"
#include "support/without_write_access.h"
#include "win16.h"
#include "win16/core/replace_file.h"
#include "win16/kernel/kernel_testing.h"

namespace kernel_test {
namespace {

// A file of just this size is still read and written; one byte more is refused.
constexpr size_t kLimit = 1024 * 1024;

std::string WriteError()
{
    char reason[256];
    const INT length = GetPrivateProfileWriteError(reason, sizeof reason);
    EXPECT_EQ(length, lstrlen(reason));
    return reason;
}

// A profile of exactly size bytes whose [A] x is 1.
std::string FileOfSize(size_t size)
{
    std::string bytes = "[A]\r\nx=1\r\n;";
    // The head takes 11 bytes and the last line end 2, so size has to be at least 13 or the
    // unsigned subtraction wraps round. The filler is a comment line, which adds no key.
    bytes.append(size - bytes.size() - 2, 'p');
    return bytes + "\r\n";
}

using ProfileWriteFailureTest = KernelTest;

TEST_F(ProfileWriteFailureTest, AWriteThatWouldTakeTheFileOverTheSizeLimitFailsAndChangesNothing)
{
    // Five digits in place of one add 4 bytes, and kLimit - 3 + 4 is one over the limit. The four
    // digits further down add 3 and just fit.
    const std::string file = FileOfSize(kLimit - 3);
    WriteBytes(IniPath(), file);
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "12345", "control.ini"));
    EXPECT_TRUE(ReadBytes(IniPath()) == file) << "the file changed";
    // The literal's own terminator supplies the second zero that ends the list. x=2 alone would
    // fit, but y=1 with its line end adds 5 bytes; the call is refused as a whole, so x stays 1.
    EXPECT_FALSE(WritePrivateProfileEntries("A", "x=2\0y=1\0", "control.ini"));
    EXPECT_TRUE(ReadBytes(IniPath()) == file) << "the file changed";
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 7, "control.ini"), 1u);

    // Up to the limit itself the file is a profile like any other.
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "1234", "control.ini"));
    EXPECT_EQ(ReadBytes(IniPath()).size(), kLimit);
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 7, "control.ini"), 1234u);
    EXPECT_EQ(WriteError(), "");
}

struct ReasonCase {
    const char* what;
    // Puts the fault in place; false when this machine cannot (a device node needs root).
    std::function<bool(const std::string& ini, const std::string& windows)> make;
    const char* value;  // written to [A] x
    const char* reason;
};

TEST_F(ProfileWriteFailureTest, AFailedWriteSaysWhatIsWrong)
{
    const auto file = [](const std::string& bytes) {
        // bytes is captured by copy because the returned function runs later, when the argument it
        // came from is gone.
        return [bytes](const std::string& ini, const std::string&) {
            WriteBytes(ini, bytes);
            return true;
        };
    };
    // Some umlauts are in octal, which stops after three digits, because a hex escape would
    // swallow a following letter such as the e after 337. Of the two rows about size, the first
    // writes a value of the same length to a file already too large; the second adds one byte to a
    // file of exactly kLimit.
    const ReasonCase cases[] = {
        {"a FIFO",
         [](const std::string& ini, const std::string& windows) {
             std::filesystem::create_directories(windows);
             // Opening a FIFO in the ordinary way waits for the other end, so the write has to
             // notice what it is without getting stuck there.
             return mkfifo(ini.c_str(), 0644) == 0;
         },
         "2", "An der Stelle der Datei steht eine benannte Pipe (FIFO)."},
        {"a folder",
         [](const std::string& ini, const std::string&) { return std::filesystem::create_directories(ini); }, "2",
         "An der Stelle der Datei steht ein Verzeichnis."},
        {"a link to a device node",
         [](const std::string& ini, const std::string& windows) {
             std::filesystem::create_directories(windows);
             std::filesystem::create_symlink(windows + "/null", ini);
             return mknod((windows + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         "2", "An der Stelle der Datei steht ein Ger\xE4t."},
        {"a file over the limit", file(FileOfSize(kLimit + 1)), "2",
         "Die Datei ist gr\366\337er als 1024 KB; so gro\337e Dateien werden nicht gelesen."},
        {"a file the write would take over the limit", file(FileOfSize(kLimit)), "12",
         "Die Datei w\374rde mit dieser \304nderung gr\366\337er als 1024 KB; so gro\337e Dateien werden "
         "nicht gelesen."},
        {"a read-only file",
         [](const std::string& ini, const std::string&) {
             WriteBytes(ini, "[A]\r\nx=1\r\n");
             // A rename asks for write permission on the folder, not on the file, so a read-only
             // file has to be refused on its own mode.
             return chmod(ini.c_str(), 0444) == 0;
         },
         "2", "Die Datei ist schreibgesch\xFCtzt."},
        {"a file where the Windows directory should be",
         [](const std::string&, const std::string& windows) {
             WriteBytes(windows, "not a folder");
             return true;
         },
         "2",
         "Das Verzeichnis der Datei kann nicht angelegt werden: auf dem Weg steht eine Datei, wo ein Verzeichnis "
         "sein m\xFCsste."},
        {"a full disk",
         [](const std::string& ini, const std::string&) {
             WriteBytes(ini, "[A]\r\nx=1\r\n");
             // The fault must be spent on one write, since the write to other.ini in the same row
             // has to succeed.
             win16::kernel::testing::FailProfileWrite(1);
             return true;
         },
         "2", "Die neue Fassung der Datei kann nicht geschrieben werden: der Datentr\xE4ger ist voll."},
        {"a value with a line break", file("[A]\r\nx=1\r\n"), "2\r\ny=3",
         "Ein Abschnitts- oder Schl\xFCsselname oder ein Wert enth\xE4lt ein Zeichen, das die Datei nicht aufnehmen "
         "kann (etwa einen Zeilenumbruch)."},
    };
    ForEachRow(cases, [&](const ReasonCase& c) {
        SCOPED_TRACE(c.what);
        if (!c.make(IniPath(), WindowsDir())) {
            std::cout << "skipped where this machine cannot make it: " << c.what << "\n";
            return;
        }
        EXPECT_FALSE(WritePrivateProfileString("A", "x", c.value, "control.ini"));
        EXPECT_EQ(WriteError(), c.reason);
        // A write that succeeds clears the reason.
        EXPECT_TRUE(WritePrivateProfileString("B", "y", "1", (root_ + "/other.ini").c_str()));
        EXPECT_EQ(WriteError(), "");
    });
}

TEST_F(ProfileWriteFailureTest, AFolderThatCannotBeWrittenSaysSo)
{
    WriteBytes(IniPath(), "[A]\r\nx=1\r\n");
    chmod(root_.c_str(), 0755);
    // The reason is asked for right after the failed write, because a later successful one would
    // clear it. A result of 1 means refused with the right words.
    const int result = tobr::testing::RunWithoutWriteAccess(WindowsDir(), [] {
        const BOOL written = WritePrivateProfileString("A", "x", "2", "control.ini");
        const bool said =
            WriteError() == "Im Verzeichnis der Datei kann keine Datei angelegt werden: keine Berechtigung.";
        return (written ? 2 : 0) | (said ? 1 : 0);
    });
    EXPECT_EQ(result, 1) << "1: the reason was given, 2: the write claimed success, 100: root could not become nobody";
    EXPECT_EQ(ReadBytes(IniPath()), "[A]\r\nx=1\r\n");
}

TEST_F(ProfileWriteFailureTest, ReasonsAreCutToTheBuffer)
{
    EXPECT_FALSE(WritePrivateProfileString("A\n", "x", "1", "control.ini"));
    char reason[8];
    // Eight bytes hold seven characters and the terminator, and the returned length counts what
    // was copied, not the full text. A null buffer gives 0 even with a size of 8.
    EXPECT_EQ(GetPrivateProfileWriteError(reason, sizeof reason), 7);
    EXPECT_STREQ(reason, "Ein Abs");
    EXPECT_EQ(GetPrivateProfileWriteError(reason, 1), 0);
    EXPECT_STREQ(reason, "");
    EXPECT_EQ(GetPrivateProfileWriteError(nullptr, 8), 0);
}

// Stands for a system without /proc while it lives.
class WithoutProc {
public:
    explicit WithoutProc(const std::string& missing) { win16::testing::SetOpenFileFolder(missing); }
    // Puts back this fixed path, not what was set before, so objects of this class do not nest. A
    // copy would restore it too early when it ended, hence no copying.
    ~WithoutProc() { win16::testing::SetOpenFileFolder("/proc/self/fd"); }
    WithoutProc(const WithoutProc&) = delete;
    WithoutProc& operator=(const WithoutProc&) = delete;
};

TEST_F(ProfileWriteFailureTest, WithoutProcTheNewFileIsNamedFromTheStartAndGoesWhenTheWriteFails)
{
    // Linux can give an unnamed file its name through its entry in /proc/self/fd. A folder that
    // does not exist closes that way, and no_proc lives to the end of the test so that both writes
    // are made without it.
    const WithoutProc no_proc(root_ + "/no-proc");
    WriteBytes(IniPath(), "[A]\r\nx=1\r\n");
    chmod(IniPath().c_str(), 0640);
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", "control.ini"));
    EXPECT_EQ(ReadBytes(IniPath()), "[A]\r\nx=2\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"control.ini"});
    struct stat status {};
    ASSERT_EQ(stat(IniPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    // Cut short by a file-size limit: the named file goes again, the old one stays, and the user
    // hears what failed.
    const int result = RunBounded([] {
        // Growing a file beyond RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default;
        // once ignored, the write fails with EFBIG instead. The new file needs 10 bytes and may
        // have 4.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        const BOOL written = WritePrivateProfileString("A", "x", "3", "control.ini");
        const bool said = WriteError() == "Die neue Fassung der Datei kann nicht geschrieben werden: die Datei w\xE4re "
                                          "zu gro\xDF.";
        return (written ? 2 : 0) | (said ? 1 : 0);
    });
    EXPECT_EQ(result, 1) << "1: the reason was given, 2: the write claimed success";
    EXPECT_EQ(ReadBytes(IniPath()), "[A]\r\nx=2\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"control.ini"});
}

}  // namespace
}  // namespace kernel_test
