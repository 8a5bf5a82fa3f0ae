/*
 * Runs the program's --control-panel on a win.ini of the test's making, drives it with a script of
 * keys and mouse moves, and reads the file back once the program has ended. Each case has a
 * directory of its own, so none sees another's changes. Confirming is expected to end with status
 * 1, cancelling with 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "run_tobrinel.h"

namespace {

// Binary mode keeps the \r\n line ends that the checks compare.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The value of a key in win.ini's [windows] section as the file holds it, or "(none)".
std::string WindowsKey(const std::string& win_ini, const std::string& key)
{
    const size_t section = win_ini.find("[windows]");
    if (section == std::string::npos)
        return "(none)";
    // The line break in front keeps a longer key that ends in the same letters from matching.
    const size_t at = win_ini.find("\n" + key + "=", section);
    if (at == std::string::npos)
        return "(none)";
    // Skips the line break and the equals sign around the key. If no line end follows, the count
    // exceeds what is left and substr stops at the end of the file.
    const size_t from = at + key.size() + 2;
    return win_ini.substr(from, win_ini.find_first_of("\r\n", from) - from);
}

// The upper arrow of the delay's spin control on the default 640 x 480 screen.
constexpr const char* kUpperArrow = "184 124";

TEST(ControlPanel, OkWritesBothKeysAndKeepsTheRestOfWinIni)
{
    struct Case {
        const char* what;
        std::string script;
        int status;
        std::string active;
        std::string timeout;
    };
    // An empty timeout means that the value depends on timing and is checked as a range. 45
    // minutes are stored as 45 * 60 = 2700 seconds.
    const Case cases[] = {
        {"holding the upper arrow, Aktiv off",
         std::string("wait 300\nmove ") + kUpperArrow + "\ndown left\nwait 1000\nup left\nkey Alt+A\nkey Enter\n", 1,
         "0", ""},
        {"the minutes typed", "wait 300\nkey Alt+V\nkey End\nkey Backspace\nkey Backspace\ntype 45\nkey Enter\n", 1, "1",
         "2700"},
        {"Abbrechen", "wait 300\nkey Alt+A\nkey Escape\n", 0, "(none)", "120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::filesystem::create_directory(dir.File("windows"));
        // ScreenSaveActive is missing on purpose, so "(none)" after Abbrechen shows that nothing
        // was added.
        const std::string before = "; Desktop\r\n[windows]\r\nload=\r\nScreenSaveTimeOut=120\r\n[fonts]\r\nHelv=x\r\n";
        dir.Write("windows/win.ini", before);
        dir.Write("script.txt", c.script);
        const ProgramRun run = RunTobrinel(dir, {"--control-panel", "--windir=" + dir.File("windows"),
                                                 "--script=" + dir.File("script.txt")});
        EXPECT_EQ(run.status, c.status) << run.err;
        const std::string after = ReadText(dir.File("windows/win.ini"));
        EXPECT_EQ(WindowsKey(after, "ScreenSaveActive"), c.active) << after;
        const std::string timeout = WindowsKey(after, "ScreenSaveTimeOut");
        if (c.timeout.empty()) {
            // Held for a second: the press, the first repeat after 200 ms, then one every 50 ms.
            const int minutes = std::stoi(timeout) / 60;
            EXPECT_EQ(std::stoi(timeout) % 60, 0) << timeout;
            // At that pace a second allows about 18 steps; asking for more than 7 minutes leaves
            // room for a slow machine.
            EXPECT_GT(minutes, 2 + 5) << "the hold did not raise the delay from 2 minutes";
            EXPECT_LE(minutes, 99);
        } else {
            EXPECT_EQ(timeout, c.timeout) << after;
        }
        // The compared start ends before ScreenSaveTimeOut, the line that may change.
        EXPECT_TRUE(after.starts_with("; Desktop\r\n[windows]\r\nload=\r\n")) << after;
        EXPECT_NE(after.find("[fonts]\r\nHelv=x\r\n"), std::string::npos) << after;
    }
}

}  // namespace
