/*
 * Owns the screen's framebuffer and a single rectangle of accumulated damage. Painting and
 * resizing call KeptScreen::BeforeScreenWrite while the old pixels are still in place, then change
 * them and add the area that needs showing to the damage. TakeScreenDamage hands that rectangle
 * over and empties it, so each change is reported to one caller only.
 */
#include "win16/gdi/screen.h"

#include <algorithm>

#include "win16/gdi/canvas.h"
#include "win16/gdi/colour.h"
#include "win16/gdi/kept_screen.h"

namespace win16::gdi {

namespace {

Surface& MutableScreen()
{
    static Surface screen;
    return screen;
}

Box& Damage()
{
    static Box damage;
    return damage;
}

}  // namespace

const Surface& Screen() { return MutableScreen(); }

Surface& ScreenPixels() { return MutableScreen(); }

void ResetScreenPixels(int width, int height)
{
    Surface& screen = MutableScreen();
    screen.width = std::max(width, 1);
    screen.height = std::max(height, 1);
    screen.pixels.assign(static_cast<size_t>(screen.width) * screen.height, kBlack);
    Damage() = Box{0, 0, screen.width, screen.height};
}

void PaintScreen(const Surface& picture)
{
    Surface& screen = MutableScreen();
    // Only the common top left area is painted: a 640x480 picture on an 800x600 screen leaves the
    // rest as it was.
    const int w = std::min(screen.width, picture.width);
    const int h = std::min(screen.height, picture.height);
    // A picture with fewer pixels than its size calls for is ignored, as the loop would read past
    // its end.
    if (w <= 0 || h <= 0 || picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height)
        return;
    KeptScreen::BeforeScreenWrite({0, 0, w, h});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            screen.pixels[static_cast<size_t>(y) * screen.width + x] = Rgb24(picture.At(x, y));
    NoteScreenDamage({0, 0, w, h});
}

void PaintScreenRows(const ScreenRowFill& fill)
{
    Surface& screen = MutableScreen();
    KeptScreen::BeforeScreenWrite({0, 0, screen.width, screen.height});
    for (int y = 0; y < screen.height; ++y) {
        COLORREF* row = screen.pixels.data() + static_cast<size_t>(y) * screen.width;
        // The row is filled directly in the framebuffer, then each pixel is passed through Rgb24
        // in place.
        fill(y, row);
        std::transform(row, row + screen.width, row, Rgb24);
    }
    NoteScreenDamage({0, 0, screen.width, screen.height});
}

void PaintScreenRows(const ScreenRowFill& fill, const std::vector<RECT>& part)
{
    Surface& screen = MutableScreen();
    const Box bounds{0, 0, screen.width, screen.height};
    std::vector<Box> boxes;
    // Starting with top and bottom reversed makes the row loop run zero times when no rectangle
    // touches the screen.
    int top = screen.height;
    int bottom = 0;
    for (const RECT& r : part)
        if (const Box box = Box::Of(r).Intersect(bounds); !box.Empty()) {
            boxes.push_back(box);
            top = std::min(top, box.top);
            bottom = std::max(bottom, box.bottom);
            KeptScreen::BeforeScreenWrite(box);
            NoteScreenDamage(box);
        }
    // fill writes a whole row, so it goes to a scratch row and only the spans inside the boxes are
    // copied; the pixels between them stay untouched.
    std::vector<COLORREF> row(static_cast<size_t>(screen.width));
    for (int y = top; y < bottom; ++y) {
        bool filled = false;
        for (const Box& box : boxes) {
            if (y < box.top || y >= box.bottom)
                continue;
            // Filled at most once per row however many boxes cross it, and not at all for rows in
            // a gap between boxes.
            if (!filled)
                fill(y, row.data());
            filled = true;
            std::transform(row.data() + box.left, row.data() + box.right,
                           screen.pixels.data() + static_cast<size_t>(y) * screen.width + box.left, Rgb24);
        }
    }
}

void ResizeScreenKeepingPixels(int width, int height)
{
    Surface& screen = MutableScreen();
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == screen.width && height == screen.height)
        return;
    // The whole old screen is announced, since the buffer itself is replaced even where its pixels
    // survive.
    KeptScreen::BeforeScreenWrite({0, 0, screen.width, screen.height});
    // A new width moves every row after the first, so rows are copied one by one: going from 800
    // to 1024 wide, row 1 moves from index 800 to 1024.
    std::vector<COLORREF> pixels(static_cast<size_t>(width) * height, kBlack);
    const int keep_w = std::min(width, screen.width);
    for (int y = 0; y < std::min(height, screen.height); ++y)
        std::copy_n(screen.pixels.data() + static_cast<size_t>(y) * screen.width, keep_w,
                    pixels.data() + static_cast<size_t>(y) * width);
    screen.pixels = std::move(pixels);
    // Must be worked out before the screen takes its new size, as it needs the old height.
    const Box kept{0, 0, keep_w, std::min(height, screen.height)};
    screen.width = width;
    screen.height = height;
    // Shrinking adds no damage. Growing from 800x600 to 1024x768 notes the right strip and the
    // bottom strip, whose bounding rectangle is the whole screen.
    if (width > kept.right)
        NoteScreenDamage({kept.right, 0, width, height});
    if (height > kept.bottom)
        NoteScreenDamage({0, kept.bottom, width, height});
}

void NoteScreenDamage(const Box& part) { Damage() = Damage().Union(part); }

RECT TakeScreenDamage()
{
    const Box damage = Damage();
    Damage() = Box{};
    return damage.Empty() ? RECT{0, 0, 0, 0} : damage.ToRect();
}

}  // namespace win16::gdi
