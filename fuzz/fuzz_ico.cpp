// The ICO loader over any file: no crash, and an icon it makes can be drawn anywhere, even partly
// off the screen.
#include "fuzz_platform.h"
#include "win16.h"
#include "win16/gdi/icon.h"

using tobr::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (tobr::fuzz::StartFreshPlatform(64, 64), true);
    (void)started;
    const HICON icon = win16::gdi::CreateIconFromIco(data, size);
    if (icon != 0) {
        const win16::gdi::Icon* found = win16::gdi::FindIcon(icon);
        Check(found != nullptr, "a loaded icon can be found");
        Check(found->width > 0 && found->height > 0, "a loaded icon has a size");
        Check(found->image.size() == size_t(found->width) * size_t(found->height), "its image fills its size");
        Check(found->mask.size() == found->image.size(), "its mask covers its image");
        const HDC screen = GetDC(0);
        DrawIcon(screen, 0, 0, icon);
        DrawIcon(screen, -found->width / 2, 60, icon);
        ReleaseDC(0, screen);
    }
    // Icons live as long as the platform: the table is emptied after each input, so that nothing
    // an input made is left for the next one (or for the leak check to look at).
    win16::gdi::ResetIcons();
    return 0;
}
