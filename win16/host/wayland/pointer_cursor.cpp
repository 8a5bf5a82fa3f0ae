/*
 * Keeps the choice between no cursor and a stock one, and puts it on a wl_pointer on request.
 * Choose records the choice and tells its caller whether it changed; Apply gets a picture from
 * Image and commits it to one surface that later calls reuse. Theme and surface are made at first
 * need.
 */
#include "win16/host/wayland/pointer_cursor.h"

#include <cstdlib>

namespace win16::host {

namespace {

constexpr int kDefaultSize = 24;

// The theme's names for the platform's stock cursors; the arrow for the rest.
const char* ThemeName(WORD stock_id)
{
    switch (stock_id) {
    case 32513:
        return "xterm";
    case 32514:
        return "watch";
    case 32515:
        return "crosshair";
    case 32642:
    case 32643:
    case 32644:
    case 32645:
    case 32646:
        return "fleur";
    default:
        return "left_ptr";
    }
}

int ThemeSize()
{
    const char* size = std::getenv("XCURSOR_SIZE");
    // Text that is no number parses to 0, so "48" gives 48, while "abc" and "512" both end at the
    // default of 24.
    const int parsed = size != nullptr ? std::atoi(size) : 0;
    return parsed > 0 && parsed <= 256 ? parsed : kDefaultSize;
}

}  // namespace

PointerCursor::PointerCursor(wl_compositor* compositor, wl_shm* shm) : compositor_(compositor), shm_(shm) {}

PointerCursor::~PointerCursor()
{
    if (surface_ != nullptr)
        wl_surface_destroy(surface_);
    if (theme_ != nullptr)
        wl_cursor_theme_destroy(theme_);
}

bool PointerCursor::Choose(bool shown, WORD stock_id)
{
    // While hidden the id does not count: a new id with shown still false changes nothing and is
    // not stored.
    if (shown == shown_ && (!shown || stock_id == stock_id_))
        return false;
    shown_ = shown;
    stock_id_ = stock_id;
    return true;
}

wl_cursor_image* PointerCursor::Image()
{
    if (theme_ == nullptr)
        theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), ThemeSize(), shm_);
    if (theme_ == nullptr)
        return nullptr;
    wl_cursor* cursor = wl_cursor_theme_get_cursor(theme_, ThemeName(stock_id_));
    if (cursor == nullptr)
        cursor = wl_cursor_theme_get_cursor(theme_, "left_ptr");
    // The first picture stands for the whole cursor, so an animated one stays still. The theme
    // owns it.
    return cursor != nullptr && cursor->image_count > 0 ? cursor->images[0] : nullptr;
}

void PointerCursor::Apply(wl_pointer* pointer, uint32_t serial)
{
    wl_cursor_image* image = shown_ ? Image() : nullptr;
    // A null surface hides the cursor, which also happens when the theme yields no picture.
    if (image == nullptr) {
        wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
        return;
    }
    if (surface_ == nullptr)
        surface_ = wl_compositor_create_surface(compositor_);
    wl_surface_attach(surface_, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage(surface_, 0, 0, static_cast<int32_t>(image->width), static_cast<int32_t>(image->height));
    wl_surface_commit(surface_);
    wl_pointer_set_cursor(pointer, serial, surface_, static_cast<int32_t>(image->hotspot_x),
                          static_cast<int32_t>(image->hotspot_y));
}

}  // namespace win16::host
