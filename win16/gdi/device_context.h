#pragma once
// Device contexts: a memory DC draws into its selected bitmap, a screen DC into the framebuffer
// through the area its source reports at each call.
#include <optional>

#include "win16/gdi/canvas.h"
#include "win16/gdi/mapping.h"
#include "win16/gdi/screen.h"

namespace win16::gdi {

struct DeviceContext {
    ScreenAreaSource area;  // set only for screen DCs
    HBITMAP bitmap = 0;     // memory DCs only
    HBRUSH brush = 0;
    HPEN pen = 0;
    HFONT font = 0;
    COLORREF text_colour = 0x000000;
    COLORREF bk_colour = 0xFFFFFF;
    int bk_mode = OPAQUE;
    Mapping mapping;
    Point position;  // logical

    bool IsScreen() const { return static_cast<bool>(area); }
};

DeviceContext* FindDC(HDC hdc);
// The DC's surface as it is now; nullopt when the DC is unknown.
std::optional<Canvas> CanvasOf(HDC hdc);
std::optional<Canvas> CanvasOf(const DeviceContext& dc);
// The same for a caller that calls Canvas::BeforeWrite before each write: a new bitmap's black
// may still be owed.
std::optional<Canvas> CanvasToWrite(DeviceContext& dc);
// Whether the DC draws on a monochrome surface.
bool IsMonoDC(const DeviceContext& dc);

void ResetDCs();

}  // namespace win16::gdi
