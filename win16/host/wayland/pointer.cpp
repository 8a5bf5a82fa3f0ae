#include "win16/host/wayland/pointer.h"

#include <linux/input-event-codes.h>

namespace win16::host {

namespace {

void Ignore(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void IgnoreFrame(void*, wl_pointer*) {}
void IgnoreSource(void*, wl_pointer*, uint32_t) {}
void IgnoreStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void IgnoreSteps(void*, wl_pointer*, uint32_t, int32_t) {}

}  // namespace

// The wheel has no Windows 3.x meaning.
const wl_pointer_listener Pointer::kListener = {
    .enter = OnEnter,
    .leave = OnLeave,
    .motion = OnMotion,
    .button = OnButton,
    .axis = Ignore,
    .frame = IgnoreFrame,
    .axis_source = IgnoreSource,
    .axis_stop = IgnoreStop,
    .axis_discrete = IgnoreSteps,
    .axis_value120 = IgnoreSteps,
};

Pointer::Pointer(wl_pointer* pointer, InputQueue& queue, PointerCursor& cursor,
                 std::function<std::optional<POINT>(wl_surface*)> origin_of)
    : pointer_(pointer), queue_(queue), cursor_(cursor), origin_of_(std::move(origin_of))
{
    wl_pointer_add_listener(pointer_, &kListener, this);
}

Pointer::~Pointer()
{
    if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION)
        wl_pointer_release(pointer_);
    else
        wl_pointer_destroy(pointer_);
}

void Pointer::CursorChanged()
{
    if (over_ != nullptr)
        cursor_.Apply(pointer_, enter_serial_);
}

// The platform may have moved the window since the pointer came, so its place is asked each time.
void Pointer::MovedTo(wl_fixed_t x, wl_fixed_t y)
{
    if (const std::optional<POINT> origin = over_ != nullptr ? origin_of_(over_) : std::nullopt)
        queue_.Move(origin->x + wl_fixed_to_int(x), origin->y + wl_fixed_to_int(y));
}

// Arriving is where the pointer is, as much as moving there: the platform learns it as a move
// (before the first, it knows no position, so no window heard of a pointer somewhere else).
void Pointer::OnEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
    auto* self = static_cast<Pointer*>(data);
    self->over_ = surface != nullptr && self->origin_of_(surface) ? surface : nullptr;
    self->enter_serial_ = serial;
    if (self->over_ == nullptr)
        return;
    self->cursor_.Apply(self->pointer_, serial);
    self->MovedTo(x, y);
}

void Pointer::OnLeave(void* data, wl_pointer*, uint32_t, wl_surface*) { static_cast<Pointer*>(data)->over_ = nullptr; }

void Pointer::OnMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    static_cast<Pointer*>(data)->MovedTo(x, y);
}

void Pointer::OnButton(void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button, uint32_t state)
{
    auto* self = static_cast<Pointer*>(data);
    if (self->over_ == nullptr)
        return;
    const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    switch (button) {
    case BTN_LEFT:
        self->queue_.Button(MouseButton::Left, down, serial);
        break;
    case BTN_RIGHT:
        self->queue_.Button(MouseButton::Right, down, serial);
        break;
    case BTN_MIDDLE:
        self->queue_.Button(MouseButton::Middle, down, serial);
        break;
    default:
        break;  // extra buttons have no Windows 3.x meaning
    }
}

}  // namespace win16::host
