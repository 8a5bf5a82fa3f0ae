#pragma once
// One top-level window of the platform as a window of the compositor (an xdg toplevel): its part
// of the framebuffer, the caption as its title, the platform's frame as its only frame, the
// platform's size whatever size the compositor suggests (a dialog's frame is fixed), and a child
// of its owner's window. Where it lies is the compositor's business; the platform keeps its own.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "win16/host/frame.h"
#include "win16/host/wayland/shell_surface.h"

struct xdg_toplevel;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;

namespace win16::host {

class ToplevelWindow {
public:
    // What the compositor does to the window: asks it to close, makes it the active window of the
    // desktop (the one with the keyboard) or another one.
    struct Events {
        std::function<void()> closed;
        std::function<void(bool active)> activated;
    };

    // decorations: nullptr where the compositor offers no choice. parent: the owner's window, or
    // nullptr.
    ToplevelWindow(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm, zxdg_decoration_manager_v1* decorations,
                   const ShownWindow& shown, xdg_toplevel* parent, Events events);
    ~ToplevelWindow();
    ToplevelWindow(const ToplevelWindow&) = delete;
    ToplevelWindow& operator=(const ToplevelWindow&) = delete;

    ShellSurface& Shell() { return shell_; }
    const ShellSurface& Shell() const { return shell_; }
    xdg_toplevel* Toplevel() const { return toplevel_; }

    // The platform's window as it is now: retitled, resized, moved on the framebuffer.
    void Follow(const ShownWindow& shown);
    // The compositor moves the window while the button pressed with serial stays down.
    void MoveWithPointer(wl_seat* seat, uint32_t serial);

private:
    static void OnConfigure(void* data, xdg_toplevel* toplevel, int32_t width, int32_t height, wl_array* states);
    void SetTitle(const std::string& windows1252);
    void FixSize(const RECT& rect);

    ShellSurface shell_;
    xdg_toplevel* toplevel_;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    Events events_;
    bool active_ = false;
    std::optional<std::string> title_;
    RECT rect_{};
};

}  // namespace win16::host
