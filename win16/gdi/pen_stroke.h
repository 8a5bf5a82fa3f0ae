#pragma once
// How the selected pen lays pixels down: a solid rectangle of pen width, one per point of a line.
#include "win16/gdi/canvas.h"
#include "win16/gdi/device_context.h"

namespace win16::gdi {

struct Stroke {
    bool visible = false;
    int width_x = 1;  // device pixels
    int width_y = 1;
    COLORREF colour = 0;  // realized for the canvas
};

// The DC's pen as it draws on the canvas. A width of 0 is one device pixel whatever the mapping;
// other widths are logical and scale like every other length (never below one pixel).
Stroke StrokeOf(const DeviceContext& dc, const Canvas& canvas);

// The pen's footprint centred on one device point.
void StampPen(Canvas& canvas, const Stroke& stroke, int x, int y);

// A Bresenham line in device coordinates; the last point is drawn only when asked for.
void DrawSegment(Canvas& canvas, const Stroke& stroke, Point from, Point to, bool include_last);

// The colour the DC's selected brush paints on the canvas; nullopt for a hollow brush.
std::optional<COLORREF> BrushColourOf(const DeviceContext& dc, const Canvas& canvas);

}  // namespace win16::gdi
