#pragma once
// Starting the platform: every table emptied, the screen sized, the clock's resolution set. The
// program calls it once; tests call it before each case so that no case sees another's state.
#include <cstdint>
#include <string>

namespace win16 {

struct PlatformOptions {
    int screen_width = 640;
    int screen_height = 480;
    uint32_t tick_ms = 55;  // the timer resolution: Windows 3.x's 18.2 Hz clock
    std::string windows_directory;
    // Every face drawn from this one file, so that text pixels do not depend on the machine (tests);
    // empty: fontconfig finds the font.
    std::string font_file;
};

void StartPlatform(const PlatformOptions& options);

}  // namespace win16
