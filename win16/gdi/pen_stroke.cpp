/*
 * Draws straight lines with the selected pen and supplies the colour of the selected brush.
 * StrokeOf resolves the pen into device widths and a realized colour, and DrawSegment walks from
 * point to point in device coordinates, stamping that stroke at each step. MoveTo and LineTo share
 * the DC's position, which stays in logical units and is mapped only when a line is drawn.
 */
#include "win16/gdi/pen_stroke.h"

#include <algorithm>
#include <cstdlib>

#include "win16/gdi/gdi_objects.h"

namespace win16::gdi {

Stroke StrokeOf(const DeviceContext& dc, const Canvas& canvas)
{
    Stroke stroke;
    const Pen* pen = FindPen(dc.pen);
    if (pen == nullptr || pen->style == PS_NULL)
        return stroke;
    stroke.visible = true;
    stroke.colour = canvas.Realize(pen->colour);
    if (pen->width > 0) {
        stroke.width_x = std::max(1, dc.mapping.LengthToDeviceX(pen->width));
        stroke.width_y = std::max(1, dc.mapping.LengthToDeviceY(pen->width));
    }
    return stroke;
}

void StampPen(Canvas& canvas, const Stroke& stroke, int x, int y)
{
    if (stroke.width_x == 1 && stroke.width_y == 1) {
        canvas.Plot(x, y, stroke.colour);
        return;
    }
    // An even width cannot be centred and leans left and up: width 4 at x = 10 covers columns 8 to
    // 11.
    const int left = x - stroke.width_x / 2;
    const int top = y - stroke.width_y / 2;
    canvas.Fill(Box::Sized(left, top, stroke.width_x, stroke.width_y), stroke.colour);
}

void DrawSegment(Canvas& canvas, const Stroke& stroke, Point from, Point to, bool include_last)
{
    if (!stroke.visible)
        return;
    const int dx = std::abs(to.x - from.x);
    // Kept negative so that one error term serves both axes. From (0,0) to (3,1), dx = 3, dy = -1
    // and error starts at 2; the points stamped are (0,0), (1,0) and (2,1), and the loop ends at
    // (3,1).
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    int x = from.x;
    int y = from.y;
    while (x != to.x || y != to.y) {
        StampPen(canvas, stroke, x, y);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
    if (include_last)
        StampPen(canvas, stroke, x, y);
}

std::optional<COLORREF> BrushColourOf(const DeviceContext& dc, const Canvas& canvas)
{
    const Brush* brush = FindBrush(dc.brush);
    if (brush == nullptr || brush->hollow)
        return std::nullopt;
    return canvas.Realize(brush->colour);
}

}  // namespace win16::gdi

using namespace win16::gdi;

DWORD MoveTo(HDC hdc, INT nXPos, INT nYPos)
{
    DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr)
        return 0;
    const Point old = dc->position;
    dc->position = {nXPos, nYPos};
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC hdc, INT nXEnd, INT nYEnd)
{
    DeviceContext* dc = FindDC(hdc);
    std::optional<Canvas> canvas = CanvasOf(hdc);
    if (dc == nullptr || !canvas)
        return FALSE;
    const Point from = dc->mapping.ToDevice(dc->position);
    const Point to = dc->mapping.ToDevice({nXEnd, nYEnd});
    // The end point is left out because the next LineTo starts there and would draw it again.
    DrawSegment(*canvas, StrokeOf(*dc, *canvas), from, to, false);
    dc->position = {nXEnd, nYEnd};
    return TRUE;
}
