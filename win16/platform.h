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
    // Every face drawn from this one file (tests, such as one of a file that is no font); empty: the
    // platform's own faces (gdi/font_file.h).
    std::string font_file;
};

void StartPlatform(const PlatformOptions& options);

}  // namespace win16
