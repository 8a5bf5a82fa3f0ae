#pragma once
// A client of the compositor that holds an idle inhibitor on a surface of its own, as a video player
// does while it plays; the inhibitor goes when the client does.
#include <string>

struct wl_compositor;
struct wl_display;
struct wl_surface;
struct zwp_idle_inhibit_manager_v1;
struct zwp_idle_inhibitor_v1;

namespace tobr::testing {

class IdleInhibitor {
public:
    // Connects to the compositor's socket and holds the inhibitor once the compositor has it;
    // throws std::runtime_error when it cannot.
    explicit IdleInhibitor(const std::string& socket);
    ~IdleInhibitor();
    IdleInhibitor(const IdleInhibitor&) = delete;
    IdleInhibitor& operator=(const IdleInhibitor&) = delete;

private:
    void Disconnect();

    wl_display* display_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    zwp_idle_inhibit_manager_v1* manager_ = nullptr;
    wl_surface* surface_ = nullptr;
    zwp_idle_inhibitor_v1* inhibitor_ = nullptr;
};

}  // namespace tobr::testing
