#pragma once
// A seat's keyboard: its keymap from the compositor, its keys to the input queue, and the key
// repeat, which a Wayland client makes itself at the rate and delay the compositor gives.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "win16/host/wayland/input_queue.h"
#include "win16/host/wayland/xkb_keys.h"

namespace win16::host {

class Keyboard {
public:
    Keyboard(wl_keyboard* keyboard, InputQueue& queue, std::function<uint32_t()> now_ms);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // When the held key types again; nothing while no key repeats.
    std::optional<uint32_t> NextRepeatMs() const;
    // Queues the repeats due by now.
    void Repeat(uint32_t now_ms);

private:
    static void OnKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size);
    static void OnEnter(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array* keys);
    static void OnLeave(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface);
    static void OnKey(void* data, wl_keyboard*, uint32_t serial, uint32_t time, uint32_t key, uint32_t state);
    static void OnModifiers(void* data, wl_keyboard*, uint32_t serial, uint32_t depressed, uint32_t latched,
                            uint32_t locked, uint32_t group);
    static void OnRepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay);
    static const wl_keyboard_listener kListener;

    wl_keyboard* keyboard_;
    InputQueue& queue_;
    std::function<uint32_t()> now_ms_;
    XkbKeys keys_;
    // The compositor's defaults until it says otherwise.
    int rate_per_second_ = 25;
    int delay_ms_ = 600;
    struct Held {
        uint32_t key = 0;
        uint32_t serial = 0;  // the press's
        uint32_t next_ms = 0;
    };
    std::optional<Held> repeating_;
};

}  // namespace win16::host
