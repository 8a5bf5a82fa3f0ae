#pragma once
// Where a DC's drawing lands: a surface, the DC's device origin on it and the parts of it the DC
// may write. Every drawing call takes a fresh canvas, so a screen DC follows the windows above it.
#include <cstdint>
#include <vector>

#include "win16/gdi/box.h"
#include "win16/gdi/box_list.h"
#include "win16/gdi/colour.h"
#include "win16/core/surface.h"

namespace win16::gdi {

class Canvas {
public:
    // A bitmap: all of it may be written. owed_fill, when given, is the bitmap's black still
    // to be written (see Bitmap); BeforeWrite settles it.
    Canvas(Surface& surface, bool mono, bool* owed_fill = nullptr);
    // The screen as a window DC sees it: visible rectangles in screen coordinates.
    Canvas(Surface& screen, POINT origin, const std::vector<RECT>& visible);

    bool Mono() const { return mono_; }
    bool IsScreen() const { return screen_; }
    Surface& Pixels() const { return *surface_; }
    int OriginX() const { return origin_x_; }
    int OriginY() const { return origin_y_; }

    // The value a colour is stored as on this surface.
    COLORREF Realize(COLORREF colour) const { return mono_ ? ToMono(colour) : Rgb24(colour); }

    // Calls f(Box) with each part of a device rectangle that may be written, in surface coordinates.
    template <typename F>
    void ForEachVisible(const Box& device, F&& f) const
    {
        const Box on_surface = device.Offset(origin_x_, origin_y_);
        for (const Box& c : clip_) {
            const Box part = on_surface.Intersect(c);
            if (!part.Empty())
                f(part);
        }
    }

    bool Visible(int x, int y) const;  // device coordinates
    // Stores an already realized colour, if the device pixel may be written.
    void Plot(int x, int y, COLORREF realized);
    void Fill(const Box& device, COLORREF realized);
    // Stores realized in the pixels of count device pixels from (x, y) whose mask byte is set, where
    // the DC may write. Neither kept screen nor damage is seen to: the caller does both once for
    // everything it draws this way (BeforeWrite and Touched over its bounds).
    void PlotMaskedRow(int x, int y, const uint8_t* mask, int count, COLORREF realized);
    // Records a written part (surface coordinates) as screen damage.
    void Touched(const Box& part) const;
    // Before part (surface coordinates) is written: on the screen, lets kept rectangles copy
    // it first; on a bitmap, writes the black still owed unless the write covers the whole
    // surface without reading it.
    void BeforeWrite(const Box& part, bool reads_destination);

    // Narrows the writable area to a device rectangle.
    void Restrict(const Box& device);

private:
    Surface* surface_;
    bool mono_;
    bool screen_;
    int origin_x_;
    int origin_y_;
    BoxList clip_;
    bool* owed_fill_ = nullptr;
};

// The framebuffer as the drawing code writes it (screen.h offers it read-only), and its damage.
Surface& ScreenPixels();
void NoteScreenDamage(const Box& part);
// Sizes the framebuffer and fills it black, all of it damaged.
void ResetScreenPixels(int width, int height);

}  // namespace win16::gdi
