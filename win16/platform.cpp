#include "win16/platform.h"

#include "win16/core/handle_table.h"
#include "win16/gdi/font_file.h"
#include "win16/gdi/screen.h"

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

}  // namespace win16
