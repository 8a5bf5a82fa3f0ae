/*
 * Installs the build tree with CMake into a temporary prefix before each test, then examines the
 * files there or runs the installed program. The build tree itself is shared with the user, so its
 * install manifest is read before the install and compared afterwards. The help test damages its
 * own installation step by step and judges each step by the program's error output and its
 * snapshots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "run_tobrinel.h"
#include "win16/host/headless/png_file.h"

namespace {

// Binary, since pictures and a gzip file are read with it too. A file that cannot be opened gives
// an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Installed : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the install, or a changed manifest would be compared with itself.
        users_manifest_ = ReadText(users_manifest_path_);
        // With --component, CMake names its manifest after the component, so the plain
        // install_manifest.txt is not rewritten.
        const ProgramRun install = RunProgram(TOBR_CMAKE_COMMAND, dir_,
                                              {"--install", TOBR_BUILD_DIR, "--prefix", prefix_, "--component", "tobrinel"});
        ASSERT_EQ(install.status, 0) << install.out << install.err;
    }

    // The settings, protection on, the password dialog, then F1 in it: the help opens, or a box says
    // it is missing.
    ProgramRun OpenHelp(const std::string& snapshot)
    {
        dir_.Write("help.txt", "wait 300\nkey Alt+W\nkey Alt+K\nwait 300\nkey F1\nwait 300\n");
        // Calls differ in the snapshot's name alone, so that pictures taken with the help file in
        // different states can be compared.
        return RunProgram(prefix_ + "/bin/tobrinel", dir_,
                          {"--windir=" + dir_.File("windows"), "--script=" + dir_.File("help.txt"),
                           "--snapshot=" + dir_.File(snapshot), "/c"});
    }

    // The list of what the user's own "cmake --install" put where, which an uninstall reads.
    const std::string users_manifest_path_ = std::string(TOBR_BUILD_DIR) + "/install_manifest.txt";
    std::string users_manifest_;
    // Members are initialised in the order they are declared: prefix_ needs dir_, and help_file_
    // needs prefix_, so these three must stay in this order.
    TempDir dir_;
    const std::string prefix_ = dir_.File("prefix");
    const std::string help_file_ = prefix_ + "/share/tobrinel/TOBRINEL.HLP";
};

TEST_F(Installed, EveryFileIsInItsPlace)
{
    for (const char* file : {"bin/tobrinel", "share/tobrinel/TOBRINEL.HLP", "share/man/man1/tobrinel.1.gz",
                             "share/applications/tobrinel.desktop", "share/icons/hicolor/32x32/apps/tobrinel.png",
                             "lib/systemd/user/tobrinel-watch.service", "share/xscreensaver/config/tobrinel.xml"})
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix_ + "/" + file)) << file;
    // The line breaks on both sides make this a match of the whole line, with the prefix chosen at
    // install time in the path.
    EXPECT_NE(ReadText(prefix_ + "/lib/systemd/user/tobrinel-watch.service")
                  .find("\nExecStart=" + prefix_ + "/bin/tobrinel --watch\n"),
              std::string::npos)
        << "the service names the installed program";
    EXPECT_NE(ReadText(prefix_ + "/share/applications/tobrinel.desktop").find("\nExec=tobrinel /c\n"), std::string::npos);
    // These are the two bytes a gzip file starts with.
    EXPECT_TRUE(ReadText(prefix_ + "/share/man/man1/tobrinel.1.gz").starts_with("\x1f\x8b")) << "the manual page is no gzip file";
    const win16::Surface icon = win16::host::ReadPng(prefix_ + "/share/icons/hicolor/32x32/apps/tobrinel.png");
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
}

// The icon at the sizes desktops ask for, each the 32 pixels of the art scaled without smoothing:
// pixel i of n is pixel i * 32 / n of the art.
TEST_F(Installed, TheIconComesAtEachSizeScaledFromThePixelArt)
{
    const std::string icons = prefix_ + "/share/icons/hicolor/";
    const win16::Surface art = win16::host::ReadPng(icons + "32x32/apps/tobrinel.png");
    ASSERT_EQ(art.width, 32);
    // Integer division picks the source pixel: at size 16, pixel 5 comes from 10; at 48, from 160
    // / 48 = 3; at 128, pixels 4 to 7 all come from 1.
    for (const int size : {16, 48, 64, 128}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const win16::Surface icon = win16::host::ReadPng(icons + name + "/apps/tobrinel.png");
        ASSERT_EQ(icon.width, size) << name;
        ASSERT_EQ(icon.height, size) << name;
        // Counted, so a wrong icon gives one message and not up to 128 * 128 of them.
        size_t other = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                other += icon.At(x, y) != art.At(x * 32 / size, y * 32 / size) ? 1 : 0;
        EXPECT_EQ(other, 0u) << name << ": pixels that are not the art's nearest";
    }
}

// The entry and its action are named in English with a German translation, and found by keywords.
TEST_F(Installed, TheDesktopEntryIsNamedInEnglishAndGerman)
{
    const std::string entry = ReadText(prefix_ + "/share/applications/tobrinel.desktop");
    // Splits the entry in two: the keywords must stand before the action's heading and the names
    // after it, so the main entry's own Name cannot satisfy the last two checks.
    const size_t action = entry.find("\n[Desktop Action desktop]\n");
    ASSERT_NE(action, std::string::npos) << entry;
    EXPECT_NE(entry.substr(0, action).find("\nKeywords="), std::string::npos);
    EXPECT_NE(entry.substr(0, action).find("\nKeywords[de]="), std::string::npos);
    EXPECT_NE(entry.find("\nName=Desktop: Screen Saver\n", action), std::string::npos);
    EXPECT_NE(entry.find("\nName[de]=Desktop: Bildschirmschoner\n", action), std::string::npos);
}

TEST_F(Installed, TheUsersListOfInstalledFilesStaysAsItWas)
{
    // A build tree that has not been installed has no manifest; both readings are then empty, and
    // one that appeared with content would fail here.
    EXPECT_EQ(ReadText(users_manifest_path_), users_manifest_);
    EXPECT_EQ(ReadText(users_manifest_path_).find(prefix_), std::string::npos);
}

TEST_F(Installed, TheInstalledProgramReadsItsHelpFileFromItsDataFolder)
{
    // The order matters, as each step destroys more: the file whole, damaged, removed, and then
    // its folder removed too.
    const ProgramRun found = OpenHelp("found.png");
    EXPECT_EQ(found.status, 124) << found.err;  // the dialogs are still open when the script ends
    EXPECT_EQ(found.err.find("WinHelp"), std::string::npos) << found.err;

    std::ofstream(help_file_, std::ios::binary | std::ios::trunc) << ".topic kaputt\n";
    const ProgramRun damaged = OpenHelp("damaged.png");
    EXPECT_NE(damaged.err.find("WinHelp: " + help_file_ + ":1:"), std::string::npos)
        << "the help was looked for in the data folder\n" << damaged.err;

    std::filesystem::remove(help_file_);
    const ProgramRun missing = OpenHelp("missing.png");
    EXPECT_EQ(missing.status, 124) << missing.err;
    // Compared inside EXPECT_TRUE, so a failure prints the message and not the bytes of two
    // pictures.
    EXPECT_TRUE(ReadText(dir_.File("found.png")) != ReadText(dir_.File("missing.png")))
        << "the help window and the box saying it is missing look the same";

    // Nothing but its own place counts: not the build tree it was made in.
    std::filesystem::remove_all(prefix_ + "/share/tobrinel");
    const ProgramRun no_folder = OpenHelp("no-folder.png");
    EXPECT_EQ(no_folder.status, 124) << no_folder.err;
    // The same picture as with the file missing means that the same box came up.
    EXPECT_TRUE(ReadText(dir_.File("no-folder.png")) == ReadText(dir_.File("missing.png")))
        << "without its data folder the installed program found a help file elsewhere";
}

}  // namespace
