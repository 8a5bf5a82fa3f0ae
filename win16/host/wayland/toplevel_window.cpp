/*
 * Sets up an xdg toplevel over a ShellSurface and keeps its title, fixed size and shown rectangle
 * in step with a ShownWindow. The constructor sends the first state and commits the role; Follow
 * sends later changes, and SetTitle and FixSize drop requests that would repeat what was last
 * sent. In the other direction the compositor's close and activation events reach the owner
 * through the two Events callbacks.
 */
#include "win16/host/wayland/toplevel_window.h"

#include <cstring>

#include "win16/core/windows1252.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace win16::host {

namespace {

// The platform draws the frame whatever the compositor answers; where it insists on its own, the
// window has two.
constexpr zxdg_toplevel_decoration_v1_listener kDecorationListener = {
    .configure = [](void*, zxdg_toplevel_decoration_v1*, uint32_t) {},
};

// RECT's right and bottom lie just outside the window, so {10, 20, 110, 70} is 100 wide and 50
// high.
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// toplevel_ is made from shell_.Role(), so shell_ must stay declared before it in the class.
ToplevelWindow::ToplevelWindow(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm,
                               zxdg_decoration_manager_v1* decorations, const ShownWindow& shown, xdg_toplevel* parent,
                               Events events)
    : shell_(shell, compositor, shm), toplevel_(xdg_surface_get_toplevel(shell_.Role())), events_(std::move(events))
{
    static constexpr xdg_toplevel_listener kListener = {
        .configure = OnConfigure,
        .close = [](void* data, xdg_toplevel*) { static_cast<ToplevelWindow*>(data)->events_.closed(); },
        .configure_bounds = [](void*, xdg_toplevel*, int32_t, int32_t) {},
        .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
    };
    // The listener keeps this as its data, so the object must stay at one address while the
    // toplevel lives.
    xdg_toplevel_add_listener(toplevel_, &kListener, this);
    xdg_toplevel_set_app_id(toplevel_, kAppId);
    if (parent != nullptr)
        xdg_toplevel_set_parent(toplevel_, parent);
    if (decorations != nullptr) {
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(decorations, toplevel_);
        zxdg_toplevel_decoration_v1_add_listener(decoration_, &kDecorationListener, nullptr);
        zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }
    // Title, size limits and place are all given before CommitRole, so the first commit already
    // describes the window.
    SetTitle(shown.text);
    FixSize(shown.rect);
    shell_.ShowWindowAt(shown.rect);
    shell_.CommitRole();
}

ToplevelWindow::~ToplevelWindow()
{
    // The decoration object must go before its toplevel, as the protocol demands. shell_, a
    // member, is destroyed after this body, so the toplevel also goes before the surface it was
    // made from.
    if (decoration_ != nullptr)
        zxdg_toplevel_decoration_v1_destroy(decoration_);
    xdg_toplevel_destroy(toplevel_);
}

// The size suggested is not taken: the platform's frame is drawn at the platform's size.
void ToplevelWindow::OnConfigure(void* data, xdg_toplevel*, int32_t, int32_t, wl_array* states)
{
    auto* self = static_cast<ToplevelWindow*>(data);
    bool active = false;
    // The array holds packed 32-bit states: 8 bytes are read at offsets 0 and 4, and a tail
    // shorter than four bytes is skipped.
    for (size_t at = 0; at + sizeof(uint32_t) <= states->size; at += sizeof(uint32_t)) {
        uint32_t state = 0;
        std::memcpy(&state, static_cast<const char*>(states->data) + at, sizeof state);
        active = active || state == XDG_TOPLEVEL_STATE_ACTIVATED;
    }
    // A configure also comes for other reasons, such as a new size. Only a change is passed on,
    // and as active_ starts false, a first configure without the activated state tells nobody.
    if (active == self->active_)
        return;
    self->active_ = active;
    self->events_.activated(active);
}

void ToplevelWindow::Follow(const ShownWindow& shown)
{
    SetTitle(shown.text);
    FixSize(shown.rect);
    shell_.ShowWindowAt(shown.rect);
}

void ToplevelWindow::MoveWithPointer(wl_seat* seat, uint32_t serial) { xdg_toplevel_move(toplevel_, seat, serial); }

void ToplevelWindow::SetTitle(const std::string& windows1252)
{
    // title_ starts without a value, which differs even from an empty string, so the first title
    // is always sent.
    if (title_ == windows1252)
        return;
    title_ = windows1252;
    xdg_toplevel_set_title(toplevel_, Utf8FromWindows1252(windows1252).c_str());
}

// A compositor that tiles takes a window whose least and greatest sizes are one as a dialog to
// float at that size.
void ToplevelWindow::FixSize(const RECT& rect)
{
    // Only the size is compared: a window that merely moves sends no limits, and rect_ then keeps
    // the older position. Use rect_ for its size alone.
    if (Width(rect) == Width(rect_) && Height(rect) == Height(rect_))
        return;
    rect_ = rect;
    xdg_toplevel_set_min_size(toplevel_, Width(rect_), Height(rect_));
    xdg_toplevel_set_max_size(toplevel_, Width(rect_), Height(rect_));
}

}  // namespace win16::host
