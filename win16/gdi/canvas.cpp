/*
 * Writes pixels to a bitmap or the framebuffer, confined to the boxes in clip_, which are in
 * surface coordinates. Callers mostly pass device coordinates, and the origin is added before
 * clipping; for a bitmap it is 0. Plot and Fill call BeforeWrite ahead of the pixels and Touched
 * after them, so old content can be copied and owed black settled before anything changes.
 * PlotMaskedRow leaves both calls to its caller.
 */
#include "win16/gdi/canvas.h"

#include <algorithm>

#include "win16/gdi/kept_screen.h"

namespace win16::gdi {

Canvas::Canvas(Surface& surface, bool mono, bool* owed_fill)
    : surface_(&surface), mono_(mono), screen_(false), origin_x_(0), origin_y_(0), owed_fill_(owed_fill)
{
    // A surface without area leaves clip_ empty, so every clipped write does nothing.
    if (surface.width > 0 && surface.height > 0)
        clip_.Add({0, 0, surface.width, surface.height});
}

Canvas::Canvas(Surface& screen, POINT origin, const std::vector<RECT>& visible)
    : surface_(&screen), mono_(false), screen_(true), origin_x_(origin.x), origin_y_(origin.y)
{
    // The row writes index pixels with no bounds check of their own, so the visible rectangles are
    // cut to the framebuffer here.
    const Box bounds{0, 0, screen.width, screen.height};
    for (const RECT& r : visible) {
        const Box part = Box::Of(r).Intersect(bounds);
        if (!part.Empty())
            clip_.Add(part);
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
    BeforeWrite({sx, sy, sx + 1, sy + 1}, true);
    surface_->pixels[static_cast<size_t>(sy) * surface_->width + sx] = realized;
    Touched({sx, sy, sx + 1, sy + 1});
}

void Canvas::Fill(const Box& device, COLORREF realized)
{
    ForEachVisible(device, [&](const Box& part) {
        BeforeWrite(part, false);
        for (int y = part.top; y < part.bottom; ++y) {
            COLORREF* row = surface_->pixels.data() + static_cast<size_t>(y) * surface_->width;
            std::fill(row + part.left, row + part.right, realized);
        }
        Touched(part);
    });
}

void Canvas::PlotMaskedRow(int x, int y, const uint8_t* mask, int count, COLORREF realized)
{
    const int sx = x + origin_x_;
    const int sy = y + origin_y_;
    for (const Box& c : clip_) {
        if (sy < c.top || sy >= c.bottom)
            continue;
        COLORREF* row = surface_->pixels.data() + static_cast<size_t>(sy) * surface_->width;
        // The mask index counts from sx, not from the clipped start: with sx 10 and c.left 12, the
        // first byte looked at is mask[2].
        for (int px = std::max(sx, c.left); px < std::min(sx + count, c.right); ++px)
            if (mask[px - sx] != 0)
                row[px] = realized;
    }
}

void Canvas::Touched(const Box& part) const
{
    if (screen_)
        NoteScreenDamage(part);
}

void Canvas::BeforeWrite(const Box& part, bool reads_destination)
{
    if (screen_)
        KeptScreen::BeforeScreenWrite(part);
    if (owed_fill_ == nullptr || !*owed_fill_)
        return;
    // A write over the whole surface that does not read it makes the black pointless, so only the
    // flag is cleared. Otherwise the black goes in before the first part, and the cleared flag
    // keeps it from wiping out later ones.
    const bool whole = part.left == 0 && part.top == 0 && part.right == surface_->width && part.bottom == surface_->height;
    if (reads_destination || !whole)
        std::fill(surface_->pixels.begin(), surface_->pixels.end(), kBlack);
    *owed_fill_ = false;
}

void Canvas::Restrict(const Box& device)
{
    const Box on_surface = device.Offset(origin_x_, origin_y_);
    BoxList narrowed;
    for (const Box& c : clip_) {
        const Box part = c.Intersect(on_surface);
        if (!part.Empty())
            narrowed.Add(part);
    }
    // Replaced only after the loop, which still walks the old list.
    clip_ = std::move(narrowed);
}

}  // namespace win16::gdi
