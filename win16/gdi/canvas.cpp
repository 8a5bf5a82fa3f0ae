#include "win16/gdi/canvas.h"

#include <algorithm>

namespace win16::gdi {

Canvas::Canvas(Surface& surface, bool mono, bool screen, POINT origin, std::vector<Box> clip)
    : surface_(&surface), mono_(mono), screen_(screen), origin_x_(origin.x), origin_y_(origin.y)
{
    const Box bounds{0, 0, surface.width, surface.height};
    for (const Box& c : clip) {
        const Box part = c.Intersect(bounds);
        if (!part.Empty())
            clip_.push_back(part);
    }
}

bool Canvas::Visible(int x, int y) const
{
    const int sx = x + origin_x_;
    const int sy = y + origin_y_;
    return std::any_of(clip_.begin(), clip_.end(), [&](const Box& c) { return c.Contains(sx, sy); });
}

void Canvas::Plot(int x, int y, COLORREF realized)
{
    if (!Visible(x, y))
        return;
    const int sx = x + origin_x_;
    const int sy = y + origin_y_;
    surface_->pixels[static_cast<size_t>(sy) * surface_->width + sx] = realized;
    Touched({sx, sy, sx + 1, sy + 1});
}

void Canvas::Fill(const Box& device, COLORREF realized)
{
    ForEachVisible(device, [&](const Box& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            COLORREF* row = surface_->pixels.data() + static_cast<size_t>(y) * surface_->width;
            std::fill(row + part.left, row + part.right, realized);
        }
        Touched(part);
    });
}

void Canvas::Touched(const Box& part) const
{
    if (screen_)
        NoteScreenDamage(part);
}

void Canvas::Restrict(const Box& device)
{
    const Box on_surface = device.Offset(origin_x_, origin_y_);
    std::vector<Box> narrowed;
    for (const Box& c : clip_) {
        const Box part = c.Intersect(on_surface);
        if (!part.Empty())
            narrowed.push_back(part);
    }
    clip_ = std::move(narrowed);
}

}  // namespace win16::gdi
