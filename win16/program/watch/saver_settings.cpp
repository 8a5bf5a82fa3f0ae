/*
 * Turns two win.ini entries into SaverSettings, with the struct's own initial values standing in
 * for absent keys.
 */
#include "win16/program/watch/saver_settings.h"

#include "win16.h"

namespace win16::program {

SaverSettings ReadSaverSettings()
{
    const SaverSettings defaults;
    SaverSettings settings;
    settings.active = GetPrivateProfileInt("windows", "ScreenSaveActive", defaults.active ? 1 : 0, kDesktopIniFile) != 0;
    settings.timeout_s =
        GetPrivateProfileInt("windows", "ScreenSaveTimeOut", static_cast<INT>(defaults.timeout_s), kDesktopIniFile);
    // A time-out of 0 overrides ScreenSaveActive=1, so active alone tells whether the saver may
    // start.
    if (settings.timeout_s == 0)
        settings.active = false;
    return settings;
}

}  // namespace win16::program
