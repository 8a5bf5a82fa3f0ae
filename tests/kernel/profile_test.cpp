/*
 * Checks INI reads and writes byte for byte: a test puts a file in place with WriteBytes, calls
 * the profile functions, by the bare name control.ini in nearly every case, then looks at the
 * returned values and at what ReadBytes finds on disk. IniPath, WindowsDir and root_ come from the
 * KernelTest fixture and name the places involved. Where many inputs share one course of checks, a
 * table of rows drives the test. The string and integer reads must agree on what counts as
 * missing.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "kernel_fixture.h"
#include "support/without_write_access.h"
#include "win16.h"

namespace kernel_test {
namespace {

// One section name is the start of the other, so a lookup that compared prefixes would find Speed
// under [ScreenSaver]. The password holds a second = and a bracket to show that a line is split at
// its first = alone.
const char kSample[] =
    "; written by hand\r\n"
    "[ScreenSaver.Tobrinel]\r\n"
    "Speed=10\r\n"
    "  Clear \t=\t 1  \r\n"
    ";Hidden=1\r\n"
    "Quoted=\"a b\"\r\n"
    "Eight=\xE4\xF6\xFC\x80\xFF\r\n"
    "Zero=0\r\n"
    "Max=65535\r\n"
    "Minus=-1\r\n"
    "Big=70000\r\n"
    "Garbage=garbage\r\n"
    "Mixed=12abc\r\n"
    "Empty=\r\n"
    "\r\n"
    "[ScreenSaver]\r\n"
    "Password=x=y[z]\r\n"
    "[\xC4rger]\r\n"
    "K=v\r\n";

class ProfileTest : public KernelTest {
protected:
    // size must not exceed the 64 bytes of the buffer. The Z filling leaves no chance zero byte,
    // so the end lstrlen finds is the one the call wrote.
    std::string Text(LPCSTR section, LPCSTR key, INT size = 64, LPCSTR file = "control.ini")
    {
        char buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), 'Z');
        const INT length = GetPrivateProfileString(section, key, "dflt", buffer, size, file);
        EXPECT_EQ(length, lstrlen(buffer));
        return buffer;
    }
};

struct ReadCase {
    const char* section;
    const char* key;
    const char* text;  // GetPrivateProfileString with the default "dflt"
    UINT integer;      // GetPrivateProfileInt with the default 7
};

// A key that is present does not fall back to the default: Garbage and Empty give 0, not 7.
// Numbers stop at the first non-digit, 12abc giving 12, and are kept to 16 bits: -1 becomes 65535
// and 70000 becomes 70000 - 65536 = 4464. Names match in either case, also beyond ASCII: 0xE4
// finds the section written with 0xC4.
TEST_F(ProfileTest, ReadsValuesAsWrittenWithDefaultsForWhatIsMissing)
{
    WriteBytes(IniPath(), kSample);
    const ReadCase cases[] = {
        {"ScreenSaver.Tobrinel", "Speed", "10", 10},
        {"screensaver.TOBRINEL", "sPEED", "10", 10},
        {"ScreenSaver.Tobrinel", "Clear", "1", 1},
        {"ScreenSaver.Tobrinel", "Quoted", "\"a b\"", 0},
        {"ScreenSaver.Tobrinel", "Eight", "\xE4\xF6\xFC\x80\xFF", 0},
        {"ScreenSaver.Tobrinel", "Zero", "0", 0},
        {"ScreenSaver.Tobrinel", "Max", "65535", 65535},
        {"ScreenSaver.Tobrinel", "Minus", "-1", 65535},
        {"ScreenSaver.Tobrinel", "Big", "70000", 70000 % 65536},
        {"ScreenSaver.Tobrinel", "Garbage", "garbage", 0},
        {"ScreenSaver.Tobrinel", "Mixed", "12abc", 12},
        {"ScreenSaver.Tobrinel", "Empty", "", 0},
        {"ScreenSaver.Tobrinel", ";Hidden", "dflt", 7},
        {"ScreenSaver.Tobrinel", "Password", "dflt", 7},
        {"ScreenSaver.Tobrinel", "Missing", "dflt", 7},
        {"ScreenSaver", "Password", "x=y[z]", 0},
        {"ScreenSaver", "Speed", "dflt", 7},
        {"\xE4RGER", "k", "v", 0},
        {"NoSuchSection", "Speed", "dflt", 7},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ReadCase& c = cases[i];
        EXPECT_EQ(Text(c.section, c.key), c.text) << "row " << i;
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 7, "control.ini"), c.integer) << "row " << i;
    }
}

TEST_F(ProfileTest, MissingOrUnreadableFileGivesTheDefaults)
{
    EXPECT_EQ(Text("ScreenSaver", "Password"), "dflt");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tobrinel", "Speed", 1, "control.ini"), 1u);
    // The default passes through the same 16 bits as a stored number, so -1 comes back as 65535.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tobrinel", "Speed", -1, "control.ini"), 65535u);

    std::filesystem::create_directories(IniPath());  // a folder where the file should be
    EXPECT_EQ(Text("ScreenSaver", "Password"), "dflt");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tobrinel", "Speed", 1, "control.ini"), 1u);
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver", "Password", "x", "control.ini"));
}

TEST_F(ProfileTest, ANulByteInTheFileEndsTheValue)
{
    // The length is given because a string built from the literal alone would stop at the first
    // zero byte. The literal is split after its first zero because the digits 34 would otherwise
    // join it as one octal escape.
    WriteBytes(IniPath(), std::string("[A]\r\nx=12\0" "34\r\ny=\0\r\n", 19));
    EXPECT_EQ(Text("A", "x"), "12");
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 7, "control.ini"), 12u);
    EXPECT_EQ(Text("A", "y"), "");
}

// The size counts the terminator: five bytes need 6, a size of 5 gives four, and a size of 1 gives
// an empty string. The default is cut by the same rule, dflt in 3 bytes giving df.
TEST_F(ProfileTest, StringReadsAreCutToTheBuffer)
{
    WriteBytes(IniPath(), kSample);
    EXPECT_EQ(Text("ScreenSaver.Tobrinel", "Eight", 6), "\xE4\xF6\xFC\x80\xFF");
    EXPECT_EQ(Text("ScreenSaver.Tobrinel", "Eight", 5), "\xE4\xF6\xFC\x80");
    EXPECT_EQ(Text("ScreenSaver.Tobrinel", "Eight", 1), "");
    EXPECT_EQ(Text("ScreenSaver.Tobrinel", "Missing", 3), "df");
}

TEST_F(ProfileTest, ReplacingAValueKeepsEveryOtherByte)
{
    WriteBytes(IniPath(), kSample);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tobrinel", "SPEED", "250", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("screensaver.tobrinel", "clear", "0", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "\xA2j[=]", "control.ini"));

    // The key keeps the file's spelling, Speed and not SPEED. The blanks before the value stay,
    // while the two behind the old 1 go with it.
    std::string expected = kSample;
    expected.replace(expected.find("Speed=10"), 8, "Speed=250");
    expected.replace(expected.find("  Clear \t=\t 1  "), 15, "  Clear \t=\t 0");
    expected.replace(expected.find("Password=x=y[z]"), 15, "Password=\xA2j[=]");
    EXPECT_EQ(ReadBytes(IniPath()), expected);
}

struct InsertCase {
    const char* before;
    const char* section;
    const char* key;
    const char* after;
};

TEST_F(ProfileTest, NewKeysAndSectionsGoWhereTheFileExpectsThem)
{
    const InsertCase cases[] = {
        // a new file uses the platform's CRLF
        {nullptr, "ScreenSaver.Tobrinel", "Clear", "[ScreenSaver.Tobrinel]\r\nClear=1\r\n"},
        // after the section's last key, before its trailing blank lines, in the file's LF style
        {"[A]\nx=1\n; note\n\n\n[B]\ny=2\n", "a", "Clear", "[A]\nx=1\nClear=1\n; note\n\n\n[B]\ny=2\n"},
        {"[A]\r\n\r\n[B]\r\n", "A", "Clear", "[A]\r\nClear=1\r\n\r\n[B]\r\n"},
        // a new section at the end, set apart by a blank line
        {"[A]\nx=1\n", "ScreenSaver", "Clear", "[A]\nx=1\n\n[ScreenSaver]\nClear=1\n"},
        {"[A]\r\nx=1\r\n\r\n", "B", "Clear", "[A]\r\nx=1\r\n\r\n[B]\r\nClear=1\r\n"},
        // a last line without its line end gets one
        {"[A]\r\nx=1", "A", "Clear", "[A]\r\nx=1\r\nClear=1\r\n"},
        {"", "A", "Clear", "[A]\r\nClear=1\r\n"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const InsertCase& c = cases[i];
        std::filesystem::remove(IniPath());
        // nullptr leaves the file absent, unlike the last row, whose file exists with no bytes in
        // it.
        if (c.before != nullptr)
            WriteBytes(IniPath(), c.before);
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, "1", "control.ini")) << "row " << i;
        EXPECT_EQ(ReadBytes(IniPath()), c.after) << "row " << i;
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 7, "control.ini"), 1u) << "row " << i;
    }
}

// [A] x and y as read from the file before, 7 when missing; then key written with the value 5 in [A].
struct LineEndCase {
    const char* before;
    UINT x;
    UINT y;
    const char* key;
    const char* after;
};

TEST_F(ProfileTest, ALoneCrEndsALineAndWritesKeepTheFilesOwnLineEnds)
{
    // The third row has its x under [B], so reading [A] gives 7 and the write adds a section
    // behind a blank line. In the seventh the new line ends in LF like the first line, though the
    // line just before it ends in CR.
    const LineEndCase cases[] = {
        // CR alone, as older systems saved: a value replaced in place, new keys and sections in CR
        {"[A]\rx=1\ry=2\r", 1, 2, "x", "[A]\rx=5\ry=2\r"},
        {"[A]\rx=1\ry=2\r", 1, 2, "z", "[A]\rx=1\ry=2\rz=5\r"},
        {"; von Hand\r[B]\rx=1\r", 7, 7, "x", "; von Hand\r[B]\rx=1\r\r[A]\rx=5\r"},
        {"[A]\rx=1", 1, 7, "z", "[A]\rx=1\rz=5\r"},
        {"\r\r[A]\r\rx=1\r\r", 1, 7, "y", "\r\r[A]\r\rx=1\ry=5\r\r"},
        // in CR LF and LF files a lone CR ends a line too, and new lines take the first line's end
        {"[A]\r\nx=1\ry=2\r\n", 1, 2, "y", "[A]\r\nx=1\ry=5\r\n"},
        {"[A]\nx=1\r", 1, 7, "z", "[A]\nx=1\rz=5\n"},
        {"[A]\r\r\nx=1\r\n", 1, 7, "x", "[A]\r\r\nx=5\r\n"},
    };
    // Reading comes first so that the splitting into lines is checked on the untouched file. A
    // failed ASSERT_TRUE returns from the lambda and leaves out the checks that depend on the
    // write.
    ForEachRow(cases, [&](const LineEndCase& c) {
        WriteBytes(IniPath(), c.before);
        EXPECT_EQ(GetPrivateProfileInt("A", "x", 7, "control.ini"), c.x);
        EXPECT_EQ(GetPrivateProfileInt("A", "y", 7, "control.ini"), c.y);
        ASSERT_TRUE(WritePrivateProfileString("A", c.key, "5", "control.ini"));
        EXPECT_EQ(ReadBytes(IniPath()), c.after);
        EXPECT_EQ(GetPrivateProfileInt("A", c.key, 7, "control.ini"), 5u);
    });
}

// Deleting a key takes its whole line, deleting a section its header too. Deleting what is not
// there counts as success and leaves the bytes alone.
TEST_F(ProfileTest, NullValueDeletesTheKeyAndNullKeyTheSection)
{
    WriteBytes(IniPath(), "[A]\nx=1\ny=2\n[B]\nz=3\n");
    ASSERT_TRUE(WritePrivateProfileString("a", "X", nullptr, "control.ini"));
    EXPECT_EQ(ReadBytes(IniPath()), "[A]\ny=2\n[B]\nz=3\n");
    ASSERT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, "control.ini"));
    EXPECT_EQ(ReadBytes(IniPath()), "[B]\nz=3\n");
    EXPECT_TRUE(WritePrivateProfileString("Gone", "x", nullptr, "control.ini"));
    EXPECT_EQ(ReadBytes(IniPath()), "[B]\nz=3\n");
}

TEST_F(ProfileTest, WritesLeaveNoTemporaryFileAndKeepThePermissions)
{
    WriteBytes(IniPath(), "[A]\nx=1\n");
    // 0640 differs from the 0644 that a new file gets under the common umask of 022, so the write
    // has to carry the mode over.
    chmod(IniPath().c_str(), 0640);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(WritePrivateProfileString("A", "x", std::to_string(i).c_str(), "control.ini"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(WindowsDir()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"control.ini"});
    struct stat status {};
    ASSERT_EQ(stat(IniPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ProfileTest, ALinkedFileStaysALink)
{
    WriteBytes(root_ + "/shared.ini", "[A]\r\nx=1\r\n");
    std::filesystem::create_directories(WindowsDir());
    // The target is relative to the folder that holds the link. A rename onto the link's own path
    // would put a plain file in its place, so the write has to follow the link first.
    std::filesystem::create_symlink("../shared.ini", IniPath());
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", "control.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(IniPath()));
    EXPECT_EQ(ReadBytes(root_ + "/shared.ini"), "[A]\r\nx=2\r\n");
}

TEST_F(ProfileTest, AFileNameWithAFolderIsUsedAsGiven)
{
    const std::string path = root_ + "/elsewhere/my.ini";
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "1", path.c_str()));
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(WindowsDir()));
}

TEST_F(ProfileTest, NamesAndValuesThatWouldBreakTheFileAreRefused)
{
    // A line break would start a new line b=c, Pass=word would read back as the key Pass, and
    // [Pass would look like a section header. Within a value = and [ are accepted, as they split
    // nothing there.
    WriteBytes(IniPath(), kSample);
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver", "Password", "a\r\nb=c", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver", "Pass=word", "x", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver", "[Pass", "x", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("Screen]Saver", "Password", "x", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver", "", "x", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver", "Password", "x", nullptr));
    EXPECT_EQ(ReadBytes(IniPath()), kSample);
}

TEST_F(ProfileTest, AWindowsDirectoryThatCannotBeCreatedFailsTheWrite)
{
    WriteBytes(root_ + "/plain", "not a folder");
    win16::PlatformOptions options;
    // A folder cannot be made below a plain file, whoever runs the test, so this fault works for
    // root too.
    options.windows_directory = root_ + "/plain/windows";
    win16::StartPlatform(options);
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver", "Password", "x", "control.ini"));
    EXPECT_EQ(ReadBytes(root_ + "/plain"), "not a folder");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver", "Password", 3, "control.ini"), 3u);
}

TEST_F(ProfileTest, AFailedWriteLeavesTheOldFileUnchanged)
{
    WriteBytes(IniPath(), kSample);
    // The user without write access must still be able to enter root_ and read the file, or the
    // lambda's read would fail as well.
    chmod(root_.c_str(), 0755);
    chmod(IniPath().c_str(), 0644);
    const int result = tobr::testing::RunWithoutWriteAccess(WindowsDir(), [] {
        char buffer[21];
        GetPrivateProfileString("ScreenSaver", "Password", "", buffer, sizeof buffer, "control.ini");
        const bool readable = lstrcmp(buffer, "x=y[z]") == 0;
        const BOOL written = WritePrivateProfileString("ScreenSaver", "Password", "new", "control.ini");
        // Both answers go into one number: 1 is readable and refused, as wanted, and 3 means that
        // the write claimed success.
        return (readable ? 1 : 0) | (written ? 2 : 0);
    });
    EXPECT_EQ(result, 1) << "1: the file was readable, 2: the write claimed success";
    EXPECT_EQ(ReadBytes(IniPath()), kSample);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WindowsDir()), {}), 1);
}

}  // namespace
}  // namespace kernel_test
