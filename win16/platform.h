#pragma once
// Starting the platform: every table emptied, the screen sized, the clock's resolution set. The
// program calls it once; tests call it before each case so that no case sees another's state.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win16/types.h"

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

// A host's own picture of the desktop becomes the screen, a row at a time so that no second copy
// of the screen is made: fill(y, row) writes the screen width's pixels of row y.
void PaintDesktop(const std::function<void(int y, COLORREF* row)>& fill);

// The host's screen changed size while the module runs (a monitor came or went): the framebuffer
// keeps what fits and is black elsewhere, windows that covered the whole old screen cover the new
// one, and what the platform reports as the screen's size is the new size.
void ResizeScreen(int width, int height);
// The monitors the screen is made of (screen coordinates), primary indexing them; dialogs are kept
// wholly on one. An empty list: the whole screen is one.
void SetMonitors(const std::vector<RECT>& monitors, size_t primary);

namespace kernel {
void ResetKernel(const std::string& windows_directory);
}
namespace user {
void ResetUser(uint32_t tick_ms);
}

}  // namespace win16
