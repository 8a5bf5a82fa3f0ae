/*
 * Checks that the module's texts load whole and that its settings pass correctly between g_saver
 * and control.ini. Each test starts from ModuleTest's private Windows directory and reset state,
 * calls ReadSaverSettings or WriteSaverSettings, and compares g_saver or the exact bytes of the
 * file. The last two tests make the directory unusable and expect the write to report failure.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "support/module_fixture.h"
#include "support/without_write_access.h"

namespace {

using SettingsTest = ModuleTest;

// Each buffer holds its own entry of the string table, whole: a text that outgrew its buffer, or
// one loaded from another entry, fails here.
TEST_F(SettingsTest, EachTextIsItsStringTableEntryWhole)
{
    // The rows point into g_saver instead of copying, so the table can be filled before
    // LoadSaverTexts() runs.
    const struct {
        UINT id;
        const char* loaded;
        size_t capacity;
    } texts[] = {
        {IDS_PASSWORDFLAGKEY, g_saver.szPasswordFlagKey, sizeof g_saver.szPasswordFlagKey},
        {IDS_INIFILE, g_saver.szIniFile, sizeof g_saver.szIniFile},
        {IDS_GENERALSECTION, g_saver.szGeneralSection, sizeof g_saver.szGeneralSection},
        {IDS_PASSWORDKEY, g_saver.szPasswordKey, sizeof g_saver.szPasswordKey},
        {IDS_MISMATCH, g_saver.szMismatchText, sizeof g_saver.szMismatchText},
        {IDS_PASSWORDCAPTION, g_saver.szPasswordCaption, sizeof g_saver.szPasswordCaption},
        {IDS_BADOLDPASSWORD, g_saver.szBadOldPasswordText, sizeof g_saver.szBadOldPasswordText},
        {IDS_HELPMISSING, g_saver.szHelpMissingText, sizeof g_saver.szHelpMissingText},
        {IDS_WRITEFAILED, g_saver.szWriteFailedText, sizeof g_saver.szWriteFailedText},
    };
    LoadSaverTexts();
    for (const auto& text : texts) {
        // Loaded separately into ample room, so a text cut short in its own buffer differs from
        // this one.
        char whole[1024];
        const INT length = LoadString(g_saver.hMainInstance, text.id, whole, sizeof whole);
        ASSERT_GT(length, 0) << "no string " << text.id;
        EXPECT_STREQ(text.loaded, whole) << "string " << text.id;
        // The length leaves out the closing null: a buffer of 64 holds at most 63 characters, so
        // an equal length does not fit.
        EXPECT_LT(static_cast<size_t>(length), text.capacity) << "string " << text.id;
    }
}

TEST_F(SettingsTest, NoFileGivesTheDefaults)
{
    ReadSaverSettings();
    EXPECT_EQ(g_saver.wSpeed, 1);
    EXPECT_EQ(g_saver.fClearScreen, 0);
    EXPECT_EQ(g_saver.fPasswordProtected, 0);
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

struct HandEditedCase {
    const char* speed;
    INT expected_speed;
};

TEST_F(SettingsTest, HandEditedValuesAreUsedAsTheyRead)
{
    const HandEditedCase cases[] = {
        {"0", 0},          // steps on every tick
        {"1000", 1000},
        {"32767", 32767},
        {"65535", -1},     // a 16-bit value, read signed
        {"garbage", 0},    // not a number: the profile reads 0, not the default
        {" 250 ", 250},    // blanks around the value are trimmed
    };
    for (const HandEditedCase& c : cases) {
        // WriteIni replaces the whole file, so no row sees the one before. Both flags are 1
        // because their defaults are 0: a read that missed the section would show.
        WriteIni(std::string("[ScreenSaver.Tobrinel]\r\nSpeed=") + c.speed + "\r\nClear=1\r\nPWProtected=1\r\n");
        ReadSaverSettings();
        EXPECT_EQ(g_saver.wSpeed, c.expected_speed) << "Speed=" << c.speed;
        EXPECT_EQ(g_saver.fClearScreen, 1);
        EXPECT_EQ(g_saver.fPasswordProtected, 1);
    }
}

TEST_F(SettingsTest, WritingKeepsEveryOtherLine)
{
    // The section and its key are in lower case: they must still be found and keep their spelling,
    // and [ScreenSaver] must not be taken for the section. The two keys it lacks are added at its
    // end.
    const std::string before =
        "; written by hand\r\n"
        "[ScreenSaver]\r\n"
        "Password=ABC\r\n"
        "\r\n"
        "[screensaver.tobrinel]\r\n"
        "speed=12\r\n"
        "; keep me\r\n"
        "Other=x y\r\n";
    WriteIni(before);
    g_saver.wSpeed = 345;
    g_saver.fClearScreen = 1;
    g_saver.fPasswordProtected = 0;
    ASSERT_TRUE(WriteSaverSettings());
    EXPECT_EQ(ReadIni(),
              "; written by hand\r\n"
              "[ScreenSaver]\r\n"
              "Password=ABC\r\n"
              "\r\n"
              "[screensaver.tobrinel]\r\n"
              "speed=345\r\n"
              "; keep me\r\n"
              "Other=x y\r\n"
              "PWProtected=0\r\n"
              "Clear=1\r\n");
}

TEST_F(SettingsTest, ValuesAreWrittenUnsigned)
{
    // As 16 bits, -1 is 65536 - 1 = 65535, the value the reading test turns back into -1.
    g_saver.wSpeed = -1;
    g_saver.fClearScreen = 1;
    ASSERT_TRUE(WriteSaverSettings());
    EXPECT_EQ(ReadIni(), "[ScreenSaver.Tobrinel]\r\nSpeed=65535\r\nPWProtected=0\r\nClear=1\r\n");
}

TEST_F(SettingsTest, AWindowsDirectoryThatCannotBeMadeFailsTheWrite)
{
    // A plain file takes the directory's name, which stops even root from making the directory.
    std::filesystem::remove_all(WindowsDir());
    std::ofstream(WindowsDir()) << "a file where the directory should be";
    EXPECT_FALSE(WriteSaverSettings());
    EXPECT_FALSE(std::filesystem::is_directory(WindowsDir()));
}

TEST_F(SettingsTest, AReadOnlyWindowsDirectoryFailsTheWriteAndKeepsTheFile)
{
    const std::string before = "[ScreenSaver.Tobrinel]\r\nSpeed=7\r\n";
    WriteIni(before);
    // mkdtemp makes the folder with mode 0700, which would stop the user nobody before the Windows
    // directory is reached.
    ASSERT_EQ(chmod(root_.c_str(), 0755), 0);  // the way to the Windows directory
    const int written = tobr::testing::RunWithoutWriteAccess(WindowsDir(), [] { return WriteSaverSettings() ? 1 : 0; });
    EXPECT_EQ(written, 0) << "1: the write claimed success, 100: root could not become nobody";
    EXPECT_EQ(ReadIni(), before);
}

}  // namespace
