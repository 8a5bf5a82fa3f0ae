/*
 * Checks that ReadSaverSettings takes the saver's switch and timeout from the [windows] section of
 * win.ini, with defaults where the file or an entry is missing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"
#include "win16/program/watch/saver_settings.h"
#include "win16/platform.h"

namespace win16::program {
namespace {

TEST(SaverSettings, WinIniWindowsSectionWithItsDefaults)
{
    struct Case {
        const char* win_ini;  // nullptr: no file
        bool active;
        uint32_t timeout_s;
    };
    // Section and key names match in any letter case, and entries under [desktop] are ignored. A
    // timeout of 0 also turns active off.
    const Case cases[] = {
        {nullptr, true, 120},
        {"[windows]\r\nload=\r\n", true, 120},
        {"[Windows]\r\nScreenSaveActive=0\r\n", false, 120},
        {"[windows]\r\nScreenSaveTimeOut=300\r\nScreenSaveActive=1\r\n", true, 300},
        {"[windows]\nscreensavetimeout=2\n", true, 2},
        {"[desktop]\nScreenSaveTimeOut=2\n", true, 120},
        {"[windows]\nScreenSaveTimeOut=0\n", false, 0},  // never
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        tobr::testing::TempDir dir("saver-settings");
        StartPlatform({.windows_directory = dir.Path()});
        // The file goes into a new directory for each row and before the read, so no row sees
        // another's settings.
        if (cases[i].win_ini != nullptr)
            std::ofstream(dir.Path() + "/win.ini", std::ios::binary) << cases[i].win_ini;
        const SaverSettings settings = ReadSaverSettings();
        EXPECT_EQ(settings.active, cases[i].active) << "case " << i;
        EXPECT_EQ(settings.timeout_s, cases[i].timeout_s) << "case " << i;
    }
}

}  // namespace
}  // namespace win16::program
