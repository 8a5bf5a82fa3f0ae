/*
 * Binds the compositor's xdg_wm_base for the life of the object and answers each ping with a pong
 * of the same serial; when the bind yields null, no listener is added and nothing is destroyed.
 */
#include "win16/host/wayland/xdg_shell.h"

#include "win16/host/wayland/connection/wayland_connection.h"
#include "xdg-shell-client-protocol.h"

namespace win16::host {

namespace {

constexpr xdg_wm_base_listener kListener = {
    .ping = [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

}  // namespace

XdgShell::XdgShell(const WaylandConnection& connection)
    : base_(static_cast<xdg_wm_base*>(connection.BindFirst(xdg_wm_base_interface)))
{
    if (base_ != nullptr)
        xdg_wm_base_add_listener(base_, &kListener, nullptr);
}

XdgShell::~XdgShell()
{
    if (base_ != nullptr)
        xdg_wm_base_destroy(base_);
}

}  // namespace win16::host
