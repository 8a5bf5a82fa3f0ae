#include "plugged_pointer.h"

#include <wayland-client.h>

#include <cstring>
#include <stdexcept>

namespace tobr::testing {

namespace {

// The two interfaces of wlr-virtual-pointer-unstable-v1 as far as this client uses them (it is not
// among Debian 12's wayland-protocols): the manager's first request makes a pointer on a seat (the
// default one for none); the pointer goes with the connection, so none of its requests is sent.
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kManagerRequests[] = {{"create_virtual_pointer", "?on", kCreateTypes}};
const wl_interface kVirtualPointerManager = {"zwlr_virtual_pointer_manager_v1", 1, 1, kManagerRequests, 0, nullptr};
constexpr uint32_t kCreateVirtualPointer = 0;

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (std::strcmp(interface, kVirtualPointerManager.name) == 0)
        *static_cast<wl_proxy**>(data) =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kVirtualPointerManager, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

}  // namespace

PluggedPointer::PluggedPointer(const std::string& socket) : display_(wl_display_connect(socket.c_str()))
{
    if (display_ == nullptr)
        throw std::runtime_error("cannot connect to " + socket);
    static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
    wl_registry* registry = wl_display_get_registry(display_);
    wl_registry_add_listener(registry, &listener, &manager_);
    wl_display_roundtrip(display_);
    wl_registry_destroy(registry);
    if (manager_ == nullptr) {
        wl_display_disconnect(display_);
        throw std::runtime_error("the compositor at " + socket + " offers no virtual pointers");
    }
    device_ = wl_proxy_marshal_flags(manager_, kCreateVirtualPointer, &kVirtualPointer, 1, 0, nullptr, nullptr);
    wl_display_roundtrip(display_);
}

// The compositor drops the device and the manager with the connection; here they are only freed.
PluggedPointer::~PluggedPointer()
{
    wl_proxy_destroy(device_);
    wl_proxy_destroy(manager_);
    wl_display_disconnect(display_);
}

}  // namespace tobr::testing
