#include "win16/gdi/gdi_reset.h"

#include "win16/gdi/canvas.h"
#include "win16/gdi/device_context.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/icon.h"

namespace win16::gdi {

void ResetGdi(int screen_width, int screen_height)
{
    ResetDCs();
    ResetIcons();
    ResetObjects();
    ResetScreenPixels(screen_width, screen_height);
}

}  // namespace win16::gdi
