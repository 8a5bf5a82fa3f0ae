#pragma once
// The cursor over our surfaces: none while the module hides it, else the stock cursor's picture
// from the user's cursor theme (XCURSOR_THEME, XCURSOR_SIZE; libwayland-cursor's own otherwise).
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdint>

#include "win16/types.h"

namespace win16::host {

class PointerCursor {
public:
    PointerCursor(wl_compositor* compositor, wl_shm* shm);
    ~PointerCursor();
    PointerCursor(const PointerCursor&) = delete;
    PointerCursor& operator=(const PointerCursor&) = delete;

    // What the platform shows: nothing, or the stock cursor stock_id (0: one of the module's,
    // shown as the arrow). True when that differs from before.
    bool Choose(bool shown, WORD stock_id);
    // Sets it on the pointer that entered a surface of ours with serial.
    void Apply(wl_pointer* pointer, uint32_t serial);

private:
    wl_cursor_image* Image();

    wl_compositor* compositor_;
    wl_shm* shm_;
    wl_cursor_theme* theme_ = nullptr;
    wl_surface* surface_ = nullptr;
    bool shown_ = false;
    WORD stock_id_ = 0;
};

}  // namespace win16::host
