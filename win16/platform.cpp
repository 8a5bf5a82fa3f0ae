#include "win16/platform.h"

#include "win16/core/handle_table.h"
#include "win16/gdi/font_file.h"
#include "win16/gdi/screen.h"
#include "win16/user/monitors.h"
#include "win16/user/screen_change.h"

namespace win16 {

void StartPlatform(const PlatformOptions& options)
{
    ResetHandleSpace();
    kernel::ResetKernel(options.windows_directory);
    gdi::ResetScreen(options.screen_width, options.screen_height);
    gdi::PinFontFile(options.font_file);
    user::ResetUser(options.tick_ms);
}

void PaintDesktop(const std::function<void(int y, COLORREF* row)>& fill) { gdi::PaintScreenRows(fill); }

void ResizeScreen(int width, int height)
{
    const gdi::Surface& screen = gdi::Screen();
    const int old_width = screen.width;
    const int old_height = screen.height;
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

}  // namespace win16
