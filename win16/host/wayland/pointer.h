#pragma once
// A seat's pointer over our surfaces: positions on the screen (the place on the screen of the
// surface it is over added), the buttons the platform knows, and the cursor set whenever the
// pointer arrives.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "win16/host/wayland/input_queue.h"
#include "win16/host/wayland/pointer_cursor.h"

namespace win16::host {

class Pointer {
public:
    // origin_of says where a surface of ours lies on the screen now; nothing for one that is not
    // ours.
    Pointer(wl_pointer* pointer, InputQueue& queue, PointerCursor& cursor,
            std::function<std::optional<POINT>(wl_surface*)> origin_of);
    ~Pointer();
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    // The cursor changed: set again while the pointer is over one of ours.
    void CursorChanged();

private:
    static void OnEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    static void OnLeave(void* data, wl_pointer*, uint32_t serial, wl_surface* surface);
    static void OnMotion(void* data, wl_pointer*, uint32_t time, wl_fixed_t x, wl_fixed_t y);
    static void OnButton(void* data, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button, uint32_t state);
    static const wl_pointer_listener kListener;
    void MovedTo(wl_fixed_t x, wl_fixed_t y);

    wl_pointer* pointer_;
    InputQueue& queue_;
    PointerCursor& cursor_;
    std::function<std::optional<POINT>(wl_surface*)> origin_of_;
    wl_surface* over_ = nullptr;  // the surface of ours the pointer is over
    uint32_t enter_serial_ = 0;
};

}  // namespace win16::host
