#pragma once
// The connection to a Wayland compositor and its registry: which globals it offers, each bound at
// the lower of the offered version and the one our protocol headers know (a higher one would bring
// events we cannot read), and the wait for what it sends. Shared by every use of the compositor.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace win16::host {

class WaylandConnection {
public:
    struct Global {
        uint32_t name = 0;
        std::string interface;
        uint32_t version = 0;
    };

    // Connects to the compositor named by WAYLAND_DISPLAY (a socket in XDG_RUNTIME_DIR, or an
    // absolute path) and reads its globals. Throws WaylandError with a one-line reason.
    WaylandConnection();
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* Display() const { return display_; }
    // The compositor's socket as a path, which names the session.
    const std::string& SocketPath() const { return socket_path_; }

    // The first global of the interface, bound; nullptr when the compositor has none.
    void* BindFirst(const wl_interface& interface) const;
    void* Bind(const Global& global, const wl_interface& interface) const;
    std::vector<Global> GlobalsOf(const wl_interface& interface) const;

    // Globals announced and withdrawn from now on (outputs and seats come and go).
    void WatchGlobals(std::function<void(const Global&)> added, std::function<void(uint32_t name)> removed);

    // Sends what is queued; waits for the compositor to have handled it and dispatches what came.
    void Roundtrip();
    void Flush();
    // Dispatches what has come, then waits until more comes or timeout_ms (-1: no limit) passes
    // and dispatches that. Returns whether anything was read.
    bool DispatchWithin(int timeout_ms);
    void DispatchPending();
    // A wait on more than the connection, in two halves around it: the first dispatches what has
    // come and sends what is queued; the second reads what the connection has (readable: the wait
    // saw it) and dispatches it.
    void PrepareWait();
    void FinishWait(bool readable);

private:
    static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void OnGlobalRemove(void* data, wl_registry* registry, uint32_t name);
    // The connection broke or the compositor ended it: throws WaylandGone.
    [[noreturn]] void Gone() const;

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    std::string socket_path_;
    std::vector<Global> globals_;
    std::function<void(const Global&)> added_;
    std::function<void(uint32_t)> removed_;
};

}  // namespace win16::host
