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
};

void StartPlatform(const PlatformOptions& options);

namespace kernel {
void ResetKernel(const std::string& windows_directory);
}
namespace user {
void ResetUser(uint32_t tick_ms);
}

}  // namespace win16
