/*
 * Moves pixels both ways between an X window and the platform's COLORREF rows, one band at a time.
 * Show clips an area, reshapes the one band image to its width and sends it in slices from the top
 * down. Capture runs the other way: the wallpaper callback asks for single rows, and a band is
 * fetched from the server when a row lies past the last one.
 */
#include "win16/host/xlib/frame_image.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "win16/host/display.h"
#include "win16/host/xlib/shared_band.h"
#include "win16/host/xlib/x11_error.h"
#include "win16/host/xlib/x11_pixels.h"

namespace win16::host {

namespace {

// The rows of the desktop read at a time at the start.
constexpr int kCaptureRows = 64;
// A band sent holds as many rows of the part as fit here: a step's rectangle goes in one request,
// the whole screen in requests of a few rows.
constexpr size_t kBandBytes = 64 * 1024;

}  // namespace

FrameImage::FrameImage(Display* display, int width) : display_(display), width_(width)
{
    const int screen = DefaultScreen(display_);
    band_.reset(XCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap, 0,
                             nullptr, static_cast<unsigned>(width), 1, 32, 0));
    if (!band_)
        throw X11Error("cannot make an image for the X display");
    // Every byte sent is written first, so the memory needs no clearing.
    band_bytes_ = std::max(kBandBytes, static_cast<size_t>(band_->bytes_per_line));
    // From malloc because XDestroyImage, which the deleter calls, releases the pixel data with
    // free.
    band_->data = static_cast<char*>(std::malloc(band_bytes_));
    if (band_->data == nullptr)
        throw X11Error("no memory for an image of the screen's width");
    CheckTrueColour(*band_);
}

void FrameImage::Show(const PixelView& screen, const RECT& area, Window window, GC gc, POINT origin)
{
    const int left = std::max<int>(area.left, 0);
    // Clipping to width_ as well keeps a row within the band's memory, which is sized for at least
    // one full row.
    const int right = std::min({static_cast<int>(area.right), screen.width, width_});
    const int width = right - left;
    if (width <= 0)
        return;
    band_->width = width;
    // Rounds the row up to whole scanline units: 5 pixels of 24 bits with a pad of 32 are 120
    // bits, rounded to 128, so 16 bytes.
    band_->bytes_per_line = (width * band_->bits_per_pixel + band_->bitmap_pad - 1) / band_->bitmap_pad *
                            band_->bitmap_pad / 8;
    // At least 1, as no row is longer than the one the memory was sized for. With 7680 bytes a
    // row, 65536 bytes hold 8 rows.
    const int band_rows = static_cast<int>(band_bytes_ / static_cast<size_t>(band_->bytes_per_line));
    for (int top = std::max<int>(area.top, 0); top < std::min<int>(area.bottom, screen.height); top += band_rows) {
        const int rows = std::min({band_rows, static_cast<int>(area.bottom) - top, screen.height - top});
        band_->height = rows;
        CopyToImage(screen, RECT{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right),
                                 static_cast<INT>(top + rows)},
                    *band_);
        XPutImage(display_, window, gc, band_.get(), 0, 0, left - origin.x, top - origin.y, static_cast<unsigned>(width),
                  static_cast<unsigned>(rows));
    }
}

bool FrameImage::Capture(Window source, int width, int height)
{
    SharedBand shared(display_, width, kCaptureRows);
    std::unique_ptr<XImage, ImageDestroyer> part;
    XImage* rows_from = nullptr;
    int part_top = 0;
    int part_rows = 0;
    bool whole = true;
    PaintWallpaper([&](int y, COLORREF* row) {
        // Rows must come in ascending order, since y - part_top indexes the current band. The last
        // band may be shorter: at height 1080 the one from row 1024 has 56 rows.
        if (y >= part_top + part_rows) {
            part_top = y;
            part_rows = std::min(kCaptureRows, height - y);
            if (shared.Image() != nullptr && shared.Read(source, y, part_rows)) {
                rows_from = shared.Image();
            } else {
                part.reset(XGetImage(display_, source, 0, y, static_cast<unsigned>(width),
                                     static_cast<unsigned>(part_rows), AllPlanes, ZPixmap));
                rows_from = part.get();
            }
            whole = whole && rows_from != nullptr;
        }
        // A band that could not be read stays null for all its rows, so they turn black without
        // asking the server again.
        if (rows_from != nullptr)
            ReadImageRow(*rows_from, y - part_top, row);
        else
            std::fill_n(row, width, COLORREF{0});
    });
    return whole;
}

}  // namespace win16::host
