#include "win16/host/wayland/fullscreen_windows.h"

#include "xdg-shell-client-protocol.h"

namespace win16::host {

struct FullscreenWindows::Window {
    std::unique_ptr<FramebufferSurface> picture;
    xdg_surface* surface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    // The output's size, until the compositor names one (0 x 0 leaves it to us).
    int width = 0;
    int height = 0;

    static void OnConfigure(void* data, xdg_surface* surface, uint32_t serial)
    {
        auto* window = static_cast<Window*>(data);
        xdg_surface_ack_configure(surface, serial);
        window->picture->Resize(window->width, window->height);
    }

    static void OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*)
    {
        auto* window = static_cast<Window*>(data);
        if (width > 0 && height > 0) {
            window->width = width;
            window->height = height;
        }
    }

    // The saver ends by input alone, as on the platform; a close from outside changes nothing.
    static void OnClose(void*, xdg_toplevel*) {}
    static void OnBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
    static void OnCapabilities(void*, xdg_toplevel*, wl_array*) {}
};

namespace {

constexpr char kAppId[] = "tobrinel";

}  // namespace

FullscreenWindows::FullscreenWindows(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm)
    : shell_(shell), compositor_(compositor), shm_(shm)
{
}

FullscreenWindows::~FullscreenWindows()
{
    for (auto& [output, window] : windows_)
        Forget(*window);
}

void FullscreenWindows::Forget(Window& window)
{
    xdg_toplevel_destroy(window.toplevel);
    xdg_surface_destroy(window.surface);
    window.picture.reset();
}

void FullscreenWindows::Cover(const std::vector<const Output*>& outputs)
{
    std::erase_if(windows_, [&](auto& entry) {
        if (Among(outputs, entry.first))
            return false;
        Forget(*entry.second);
        return true;
    });
    for (const Output* output : outputs) {
        auto& window = windows_[output->output];
        if (window)
            continue;
        window = std::make_unique<Window>();
        window->width = output->rect.right - output->rect.left;
        window->height = output->rect.bottom - output->rect.top;
        window->picture = std::make_unique<FramebufferSurface>(compositor_, shm_);
        window->surface = xdg_wm_base_get_xdg_surface(shell_, window->picture->Surface());
        static constexpr xdg_surface_listener kSurfaceListener = {.configure = Window::OnConfigure};
        static constexpr xdg_toplevel_listener kToplevelListener = {
            .configure = Window::OnToplevelConfigure,
            .close = Window::OnClose,
            .configure_bounds = Window::OnBounds,
            .wm_capabilities = Window::OnCapabilities,
        };
        xdg_surface_add_listener(window->surface, &kSurfaceListener, window.get());
        window->toplevel = xdg_surface_get_toplevel(window->surface);
        xdg_toplevel_add_listener(window->toplevel, &kToplevelListener, window.get());
        xdg_toplevel_set_app_id(window->toplevel, kAppId);
        xdg_toplevel_set_fullscreen(window->toplevel, output->output);
        // The first commit has no buffer: the compositor answers it with the first configure.
        wl_surface_commit(window->picture->Surface());
    }
}

FramebufferSurface* FullscreenWindows::SurfaceOf(wl_output* output) const
{
    const auto it = windows_.find(output);
    return it == windows_.end() ? nullptr : it->second->picture.get();
}

}  // namespace win16::host
