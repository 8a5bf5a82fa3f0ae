/*
 * Keeps one fullscreen toplevel per output, in a map keyed by the output's proxy. Cover drops the
 * windows of outputs no longer listed and makes those that are lacking, so calling it again with
 * the same list changes nothing. Sizes from the compositor go straight to the window's picture,
 * which SurfaceOf hands out for drawing.
 */
#include "win16/host/wayland/fullscreen_windows.h"

#include "xdg-shell-client-protocol.h"

namespace win16::host {

struct FullscreenWindows::Window {
    Window(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm) : picture(shell, compositor, shm) {}
    // This body runs before picture is destroyed, so the toplevel goes before the xdg_surface it
    // was made from, as xdg-shell demands.
    ~Window() { xdg_toplevel_destroy(toplevel); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    ShellSurface picture;
    xdg_toplevel* toplevel = nullptr;

    static void OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*)
    {
        if (width > 0 && height > 0)
            static_cast<Window*>(data)->picture.SetSize(width, height);
    }

    // The saver ends by input alone, as on the platform; a close from outside changes nothing.
    static void OnClose(void*, xdg_toplevel*) {}
    // Empty, but needed: libwayland aborts on an event whose listener entry is null.
    static void OnBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
    static void OnCapabilities(void*, xdg_toplevel*, wl_array*) {}
};

FullscreenWindows::FullscreenWindows(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm)
    : shell_(shell), compositor_(compositor), shm_(shm)
{
}

FullscreenWindows::~FullscreenWindows() = default;

void FullscreenWindows::Cover(const std::vector<const Output*>& outputs)
{
    std::erase_if(windows_, [&](const auto& entry) { return !Among(outputs, entry.first); });
    for (const Output* output : outputs) {
        // For a new output this inserts a null pointer, which is how the loop tells it from one
        // already covered.
        auto& window = windows_[output->output];
        if (window)
            continue;
        window = std::make_unique<Window>(shell_, compositor_, shm_);
        // The output's size, until the compositor names one (0 x 0 leaves it to us).
        window->picture.SetSize(output->rect.right - output->rect.left, output->rect.bottom - output->rect.top);
        static constexpr xdg_toplevel_listener kToplevelListener = {
            .configure = Window::OnToplevelConfigure,
            .close = Window::OnClose,
            .configure_bounds = Window::OnBounds,
            .wm_capabilities = Window::OnCapabilities,
        };
        window->toplevel = xdg_surface_get_toplevel(window->picture.Role());
        // The listener keeps this raw pointer; the Window is on the heap, so it stays put while
        // the map changes.
        xdg_toplevel_add_listener(window->toplevel, &kToplevelListener, window.get());
        xdg_toplevel_set_app_id(window->toplevel, kAppId);
        xdg_toplevel_set_fullscreen(window->toplevel, output->output);
        window->picture.CommitRole();
    }
}

FramebufferSurface* FullscreenWindows::SurfaceOf(wl_output* output) const
{
    const auto it = windows_.find(output);
    return it == windows_.end() ? nullptr : &it->second->picture.Picture();
}

}  // namespace win16::host
