#pragma once
// The compositor's xdg_wm_base, which makes surfaces into windows; it answers the compositor's
// pings, by which the compositor tells a client that still runs from one that hangs.
struct xdg_wm_base;

namespace win16::host {

class WaylandConnection;

class XdgShell {
public:
    // nullptr from Base() when the compositor has no xdg-shell.
    explicit XdgShell(const WaylandConnection& connection);
    ~XdgShell();
    XdgShell(const XdgShell&) = delete;
    XdgShell& operator=(const XdgShell&) = delete;

    xdg_wm_base* Base() const { return base_; }

private:
    xdg_wm_base* base_;
};

}  // namespace win16::host
