#pragma once
// The compositor's seat: its keyboard and pointer, made when the seat has them and dropped when it
// loses them (a virtual keyboard comes and goes with the program behind it).
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "win16/host/wayland/keyboard.h"
#include "win16/host/wayland/pointer.h"

namespace win16::host {

class Seat {
public:
    Seat(wl_seat* seat, InputQueue& queue, PointerCursor& cursor, std::function<uint32_t()> now_ms,
         std::function<std::optional<POINT>(wl_surface*)> origin_of);
    ~Seat();
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    wl_seat* Handle() const { return seat_; }
    Keyboard* KeyboardIfAny() const { return keyboard_.get(); }
    Pointer* PointerIfAny() const { return pointer_.get(); }

private:
    static void OnCapabilities(void* data, wl_seat* seat, uint32_t capabilities);
    static void OnName(void* data, wl_seat* seat, const char* name);
    static const wl_seat_listener kListener;

    wl_seat* seat_;
    InputQueue& queue_;
    PointerCursor& cursor_;
    std::function<uint32_t()> now_ms_;
    std::function<std::optional<POINT>(wl_surface*)> origin_of_;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Pointer> pointer_;
};

}  // namespace win16::host
