/*
 * Follows the seat's capabilities event, making or dropping the keyboard and pointer objects,
 * which then feed the shared input queue themselves. The clock, cursor and surface lookup are kept
 * here because a device can appear at any later time.
 */
#include "win16/host/wayland/seat.h"

namespace win16::host {

const wl_seat_listener Seat::kListener = {.capabilities = OnCapabilities, .name = OnName};

Seat::Seat(wl_seat* seat, InputQueue& queue, PointerCursor& cursor, std::function<uint32_t()> now_ms,
           std::function<std::optional<POINT>(wl_surface*)> origin_of)
    : seat_(seat), queue_(queue), cursor_(cursor), now_ms_(std::move(now_ms)), origin_of_(std::move(origin_of))
{
    wl_seat_add_listener(seat_, &kListener, this);
}

Seat::~Seat()
{
    // The devices came from the seat, so they are let go before it.
    keyboard_.reset();
    pointer_.reset();
    if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat_);
    else
        wl_seat_destroy(seat_);
}

void Seat::OnCapabilities(void* data, wl_seat* seat, uint32_t capabilities)
{
    auto* self = static_cast<Seat*>(data);
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    // The event carries the full set each time, so a device already there is kept: keyboard and
    // pointer, then pointer alone, drops just the keyboard.
    if (keyboard && !self->keyboard_)
        self->keyboard_ = std::make_unique<Keyboard>(wl_seat_get_keyboard(seat), self->queue_, self->now_ms_);
    else if (!keyboard)
        self->keyboard_.reset();
    if (pointer && !self->pointer_)
        self->pointer_ =
            std::make_unique<Pointer>(wl_seat_get_pointer(seat), self->queue_, self->cursor_, self->origin_of_);
    else if (!pointer)
        self->pointer_.reset();
}

// Needed although empty: libwayland aborts on an event whose listener entry is null.
void Seat::OnName(void*, wl_seat*, const char*) {}

}  // namespace win16::host
