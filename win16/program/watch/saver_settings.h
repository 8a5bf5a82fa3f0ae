#pragma once
// The screen-saver settings of the Desktop: win.ini, section [windows], in the Windows directory.
#include <cstdint>

namespace win16::program {

struct SaverSettings {
    bool active = true;
    uint32_t timeout_s = 120;

    bool operator==(const SaverSettings&) const = default;
};

// ScreenSaveActive (0 or 1) and ScreenSaveTimeOut (seconds), read through the platform's profile
// functions from the Windows directory the kernel has; absent keys give active, 120 seconds. A
// time-out of 0 never starts the saver.
SaverSettings ReadSaverSettings();

inline constexpr const char* kDesktopIniFile = "win.ini";

}  // namespace win16::program
