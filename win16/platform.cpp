/*
 * Brings the kernel, drawing and window layers to a fresh state for a run, and passes what a host
 * reports about its screen, such as a new size or set of monitors, on to the layers that act on
 * it.
 */
#include "win16/platform.h"

#include <utility>

#include "win16/core/handle_table.h"
#include "win16/gdi/font_file.h"
#include "win16/gdi/gdi_reset.h"
#include "win16/gdi/screen.h"
#include "win16/gdi/wallpaper.h"
#include "win16/host/display.h"
#include "win16/kernel/kernel_reset.h"
#include "win16/user/monitors.h"
#include "win16/user/screen_change.h"
#include "win16/user/user_reset.h"

namespace win16 {

void StartPlatform(const PlatformOptions& options)
{
    ResetHandleSpace();
    kernel::ResetKernel(options.windows_directory);
    gdi::ResetGdi(options.screen_width, options.screen_height);
    gdi::PinFontFile(options.font_file);
    user::ResetUser(options.tick_ms);
}

}  // namespace win16

namespace win16::host {

void PaintWallpaper(const std::function<void(int y, COLORREF* row)>& fill) { gdi::PaintScreenRows(fill); }

void SetWallpaper(WallpaperPainter painter) { gdi::SetWallpaper(std::move(painter)); }

void ResizeScreen(int width, int height)
{
    // This is a reference to the screen itself, so both sides are copied before the resize; read
    // afterwards, they could already be the new ones.
    const Surface& screen = gdi::Screen();
    const int old_width = screen.width;
    const int old_height = screen.height;
    // An unchanged size stops here, so the window layer hears only of real changes.
    if (width == old_width && height == old_height)
        return;
    gdi::ResizeScreenKeepingPixels(width, height);
    user::ScreenResized(old_width, old_height);
}

void SetMonitors(const std::vector<RECT>& monitors, size_t primary)
{
    user::SetMonitors(monitors, primary);
    user::MonitorsChanged();
}

}  // namespace win16::host
