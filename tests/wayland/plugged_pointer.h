#pragma once
// A pointer device that stays plugged in for as long as it lives, made by a client of the
// compositor through wlroots' virtual pointer. The compositor's seat has a pointer only while a
// device is there, and each wlrctl brings a device of its own that goes with it: its click comes
// before the program under test has asked for the new pointer, and is lost. With this one plugged
// in, the seat keeps its pointer, and the program hears every click and every move of the cursor
// (swaymsg seat - cursor ...).
#include <string>

struct wl_display;
struct wl_proxy;

namespace tobr::testing {

class PluggedPointer {
public:
    // Connects to the compositor's socket and plugs the device in; throws std::runtime_error when
    // the compositor has no virtual pointers.
    explicit PluggedPointer(const std::string& socket);
    ~PluggedPointer();
    PluggedPointer(const PluggedPointer&) = delete;
    PluggedPointer& operator=(const PluggedPointer&) = delete;

private:
    wl_display* display_ = nullptr;
    wl_proxy* manager_ = nullptr;
    wl_proxy* device_ = nullptr;
};

}  // namespace tobr::testing
