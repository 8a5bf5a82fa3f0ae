/*
 * Connects to a Wayland socket, finds the two globals it needs through the registry, then makes a
 * bare surface with an idle inhibitor on it. The registry callbacks fill a Globals on the
 * constructor's stack, copied to the members after a roundtrip has delivered the announcements.
 * Disconnect takes it all down, for the destructor and for a constructor that fails halfway.
 */
#include "idle_inhibitor.h"

#include <wayland-client.h>

#include <cstring>
#include <stdexcept>

#include "idle-inhibit-unstable-v1-client-protocol.h"

namespace tobr::testing {

namespace {

struct Globals {
    wl_compositor* compositor = nullptr;
    zwp_idle_inhibit_manager_v1* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        globals->compositor =
            static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwp_idle_inhibit_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

}  // namespace

IdleInhibitor::IdleInhibitor(const std::string& socket) : display_(wl_display_connect(socket.c_str()))
{
    if (display_ == nullptr)
        throw std::runtime_error("cannot connect to " + socket);
    // Static because libwayland keeps the pointer to the listener and does not copy it.
    static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display_);
    wl_registry_add_listener(registry, &listener, &globals);
    wl_display_roundtrip(display_);
    // With the registry gone, no later event can write to the local globals.
    wl_registry_destroy(registry);
    compositor_ = globals.compositor;
    manager_ = globals.manager;
    if (compositor_ == nullptr || manager_ == nullptr) {
        // A constructor that throws gets no destructor call, so the connection and a global
        // already bound are released here.
        Disconnect();
        throw std::runtime_error("the compositor at " + socket + " offers no idle inhibitor");
    }
    surface_ = wl_compositor_create_surface(compositor_);
    inhibitor_ = zwp_idle_inhibit_manager_v1_create_inhibitor(manager_, surface_);
    // Requests are buffered until a flush; when this returns, the compositor has handled them.
    wl_display_roundtrip(display_);
}

IdleInhibitor::~IdleInhibitor() { Disconnect(); }

void IdleInhibitor::Disconnect()
{
    // Members not reached yet are null. The display goes last, as the other proxies belong to its
    // connection.
    if (inhibitor_ != nullptr)
        zwp_idle_inhibitor_v1_destroy(inhibitor_);
    if (surface_ != nullptr)
        wl_surface_destroy(surface_);
    if (manager_ != nullptr)
        zwp_idle_inhibit_manager_v1_destroy(manager_);
    if (compositor_ != nullptr)
        wl_compositor_destroy(compositor_);
    wl_display_disconnect(display_);
}

}  // namespace tobr::testing
