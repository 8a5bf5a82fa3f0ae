/*
 * Owns the connection to the Wayland compositor and the list of globals it announces. The
 * constructor connects and waits for the first list; after that the registry callbacks keep it
 * current as events are dispatched. A caller with its own poll loop calls PrepareWait, polls, then
 * calls FinishWait, while DispatchWithin does all three. Every failure after construction ends in
 * Gone, which throws.
 */
#include "win16/host/wayland/connection/wayland_connection.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "win16/host/wayland/connection/wayland_error.h"

namespace win16::host {

namespace {

// Used for error messages only, since wl_display_connect finds the socket itself. An absolute name
// stands alone; otherwise "wayland-0" with a runtime directory of /run/user/1000 gives
// /run/user/1000/wayland-0.
std::string SocketPathOf(const char* name)
{
    const std::string socket = name != nullptr && *name != '\0' ? name : "wayland-0";
    if (socket.front() == '/')
        return socket;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::string(runtime != nullptr ? runtime : "") + "/" + socket;
}

}  // namespace

WaylandConnection::WaylandConnection() : socket_path_(SocketPathOf(std::getenv("WAYLAND_DISPLAY")))
{
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr)
        throw WaylandError("cannot connect to the Wayland compositor at " + socket_path_ + ": " + std::strerror(errno));
    // Static because libwayland keeps the pointer to the listener rather than a copy.
    static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    // The compositor answers only after it has announced its globals, so the list is filled when
    // the constructor returns.
    if (wl_display_roundtrip(display_) < 0) {
        wl_registry_destroy(registry_);
        wl_display_disconnect(display_);
        throw WaylandError("the Wayland compositor at " + socket_path_ + " closed the connection");
    }
}

// What is still unsent is dropped: a saver that ends without unlocking must ask for nothing more.
WaylandConnection::~WaylandConnection()
{
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void WaylandConnection::OnGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version)
{
    auto* self = static_cast<WaylandConnection*>(data);
    self->globals_.push_back(Global{name, interface, version});
    // No watcher can be set during construction, so the first globals are only stored.
    if (self->added_)
        self->added_(self->globals_.back());
}

void WaylandConnection::OnGlobalRemove(void* data, wl_registry*, uint32_t name)
{
    auto* self = static_cast<WaylandConnection*>(data);
    std::erase_if(self->globals_, [name](const Global& global) { return global.name == name; });
    if (self->removed_)
        self->removed_(name);
}

void* WaylandConnection::Bind(const Global& global, const wl_interface& interface) const
{
    // Binding above the version either side knows is a protocol error: a global at 9 and an
    // interface at 7 bind at 7.
    const uint32_t version = std::min(global.version, static_cast<uint32_t>(interface.version));
    return wl_registry_bind(registry_, global.name, &interface, version);
}

std::vector<WaylandConnection::Global> WaylandConnection::GlobalsOf(const wl_interface& interface) const
{
    std::vector<Global> found;
    for (const Global& global : globals_)
        if (global.interface == interface.name)
            found.push_back(global);
    return found;
}

// Gives nullptr when the compositor does not offer the interface; of several globals, the one
// announced first is taken.
void* WaylandConnection::BindFirst(const wl_interface& interface) const
{
    const std::vector<Global> found = GlobalsOf(interface);
    return found.empty() ? nullptr : Bind(found.front(), interface);
}

// Reports later changes only; globals already announced have to be fetched with GlobalsOf.
void WaylandConnection::WatchGlobals(std::function<void(const Global&)> added, std::function<void(uint32_t)> removed)
{
    added_ = std::move(added);
    removed_ = std::move(removed);
}

void WaylandConnection::Roundtrip()
{
    if (wl_display_roundtrip(display_) < 0)
        Gone();
}

void WaylandConnection::Flush()
{
    while (wl_display_flush(display_) < 0) {
        // EAGAIN means the socket's buffer is full, so wait until it takes more and flush the
        // rest; any other error is final.
        if (errno != EAGAIN)
            Gone();
        pollfd connection{wl_display_get_fd(display_), POLLOUT, 0};
        poll(&connection, 1, -1);
    }
}

void WaylandConnection::DispatchPending()
{
    if (wl_display_dispatch_pending(display_) < 0)
        Gone();
}

bool WaylandConnection::DispatchWithin(int timeout_ms)
{
    PrepareWait();
    pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
    const int ready = poll(&connection, 1, timeout_ms);
    // A signal that interrupts the poll counts as nothing to read, so the call may return false
    // before the timeout is up.
    if (ready < 0 && errno != EINTR) {
        wl_display_cancel_read(display_);
        Gone();
    }
    FinishWait(ready > 0);
    return ready > 0;
}

// Announces a read, which must be followed by FinishWait or a cancelled read.
void WaylandConnection::PrepareWait()
{
    // Preparing fails while events are still queued, so they are dispatched first; otherwise the
    // caller could sleep on events it already has.
    while (wl_display_prepare_read(display_) != 0)
        DispatchPending();
    // Requests still in the buffer would never get the answer being waited for.
    Flush();
}

void WaylandConnection::FinishWait(bool readable)
{
    if (!readable) {
        wl_display_cancel_read(display_);
        return;
    }
    if (wl_display_read_events(display_) < 0)
        Gone();
    // Reading only queues the events; this runs their listeners.
    DispatchPending();
}

// Never returns: callers count on the throw and have no error path after it. A protocol error is
// told apart from a closed connection, because it names the interface and code the compositor
// objected to.
void WaylandConnection::Gone() const
{
    const wl_interface* interface = nullptr;
    uint32_t id = 0;
    const uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
    if (wl_display_get_error(display_) == EPROTO && interface != nullptr)
        throw WaylandGone("the Wayland compositor ended the connection over a protocol error (" +
                          std::string(interface->name) + " " + std::to_string(code) + ")");
    throw WaylandGone("the Wayland compositor at " + socket_path_ + " has gone away; ending");
}

}  // namespace win16::host
