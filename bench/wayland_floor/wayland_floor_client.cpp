// The least a Wayland client can do in the saver's steady state, the floor bench_wayland_saver
// measures beside the saver: the session locked with one lock surface on the first output and one
// shared-memory buffer of its size, then on each 55 ms tick one 68 x 48 rectangle (the rectangle of
// one step of the figures) filled at a new spot and committed with its damage, the ninth tick of
// each cycle sending nothing as the saver's does, and between ticks one poll of the connection,
// dispatched only when it has something. Once the session is locked with the first frame it writes
// a newline to descriptor 3 where that is open. It takes the saver's arguments and ignores them.
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "ext-session-lock-v1-client-protocol.h"

namespace {

using namespace std::chrono_literals;

constexpr int kImageWidth = 68;
constexpr int kImageHeight = 48;
constexpr unsigned kCycle = 9;

struct Client {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_output* output = nullptr;
    ext_session_lock_manager_v1* manager = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    bool locked = false;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto& client = *static_cast<Client*>(data);
    auto bind = [&](const wl_interface& wanted) {
        return wl_registry_bind(registry, name, &wanted, std::min<uint32_t>(version, wanted.version));
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        client.compositor = static_cast<wl_compositor*>(bind(wl_compositor_interface));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        client.shm = static_cast<wl_shm*>(bind(wl_shm_interface));
    else if (std::strcmp(interface, wl_output_interface.name) == 0 && client.output == nullptr)
        client.output = static_cast<wl_output*>(bind(wl_output_interface));
    else if (std::strcmp(interface, ext_session_lock_manager_v1_interface.name) == 0)
        client.manager = static_cast<ext_session_lock_manager_v1*>(bind(ext_session_lock_manager_v1_interface));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

void OnConfigure(void* data, ext_session_lock_surface_v1* surface, uint32_t serial, uint32_t width, uint32_t height)
{
    auto& client = *static_cast<Client*>(data);
    ext_session_lock_surface_v1_ack_configure(surface, serial);
    client.width = width;
    client.height = height;
}

void OnLocked(void* data, ext_session_lock_v1*) { static_cast<Client*>(data)->locked = true; }
void OnFinished(void*, ext_session_lock_v1*) { _exit(3); }

void WaitUntil(wl_display* display, std::chrono::steady_clock::time_point when)
{
    for (;;) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        wl_display_flush(display);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
        pollfd connection{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() > 0 && poll(&connection, 1, static_cast<int>(left.count())) > 0) {
            wl_display_read_events(display);
            wl_display_dispatch_pending(display);
            continue;
        }
        wl_display_cancel_read(display);
        if (left.count() <= 0)
            return;
    }
}

}  // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return 2;
    Client client;
    static const wl_registry_listener registry_listener = {OnGlobal, OnGlobalRemove};
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, &client);
    wl_display_roundtrip(display);
    if (client.compositor == nullptr || client.shm == nullptr || client.output == nullptr || client.manager == nullptr)
        return 2;

    ext_session_lock_v1* lock = ext_session_lock_manager_v1_lock(client.manager);
    static const ext_session_lock_v1_listener lock_listener = {OnLocked, OnFinished};
    ext_session_lock_v1_add_listener(lock, &lock_listener, &client);
    wl_surface* surface = wl_compositor_create_surface(client.compositor);
    ext_session_lock_surface_v1* lock_surface = ext_session_lock_v1_get_lock_surface(lock, surface, client.output);
    static const ext_session_lock_surface_v1_listener surface_listener = {OnConfigure};
    ext_session_lock_surface_v1_add_listener(lock_surface, &surface_listener, &client);
    while (client.width == 0 && wl_display_roundtrip(display) >= 0) {
    }

    const int width = static_cast<int>(client.width);
    const int height = static_cast<int>(client.height);
    const size_t size = static_cast<size_t>(width) * height * 4;
    const int fd = memfd_create("floor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0)
        return 2;
    auto* pixels = static_cast<uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    wl_shm_pool* pool = wl_shm_create_pool(client.shm, fd, static_cast<int32_t>(size));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage_buffer(surface, 0, 0, width, height);
    wl_surface_commit(surface);
    while (!client.locked && wl_display_dispatch(display) >= 0) {
    }
    if (write(3, "\n", 1) == 1)
        close(3);

    auto next = std::chrono::steady_clock::now();
    for (unsigned step = 0;; ++step) {
        if (step % kCycle != kCycle - 1) {
            const int x = static_cast<int>(step * 97 % static_cast<unsigned>(width - kImageWidth));
            const int y = static_cast<int>(step * 57 % static_cast<unsigned>(height - kImageHeight));
            for (int row = y; row < y + kImageHeight; ++row)
                std::fill_n(pixels + static_cast<size_t>(row) * width + x, kImageWidth, step * 0x010203u);
            wl_surface_attach(surface, buffer, 0, 0);
            wl_surface_damage_buffer(surface, x, y, kImageWidth, kImageHeight);
            wl_surface_commit(surface);
        }
        next += 55ms;
        WaitUntil(display, next);
    }
}
