/*
 * Resets the GDI state in one call; the DCs go before the objects they hold, and the kept-screen
 * budget returns to its default.
 */
#include "win16/gdi/gdi_reset.h"

#include "win16/gdi/canvas.h"
#include "win16/gdi/device_context.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/icon.h"
#include "win16/gdi/kept_screen.h"
#include "win16/gdi/wallpaper.h"

namespace win16::gdi {

void ResetGdi(int screen_width, int screen_height)
{
    ResetDCs();
    ResetIcons();
    ResetObjects();
    ResetScreenPixels(screen_width, screen_height);
    KeptScreen::SetBudget(KeptScreen::kDefaultBudgetPixels);
    ResetWallpaper();
}

}  // namespace win16::gdi
