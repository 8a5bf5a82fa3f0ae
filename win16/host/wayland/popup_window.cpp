/*
 * Builds a popup in one pass: a positioner places it relative to the parent, the popup role is
 * added to the shell surface, and the closing commit asks the compositor for its first configure.
 * Afterwards the one event acted on is popup_done, which is handed to the owner's callback.
 */
#include "win16/host/wayland/popup_window.h"

#include "xdg-shell-client-protocol.h"

namespace win16::host {

PopupWindow::PopupWindow(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm, const ShownWindow& shown,
                         xdg_surface* parent, const RECT& parent_rect, const PopupGrab& grab,
                         std::function<void()> dismissed)
    : shell_(shell, compositor, shm), dismissed_(std::move(dismissed))
{
    // The anchor must lie on the parent: its top-left pixel, and the popup's place as an offset.
    xdg_positioner* positioner = xdg_wm_base_create_positioner(shell);
    xdg_positioner_set_size(positioner, shown.rect.right - shown.rect.left, shown.rect.bottom - shown.rect.top);
    xdg_positioner_set_anchor_rect(positioner, 0, 0, 1, 1);
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    // Screen coordinates become parent coordinates: a popup at left 110 over a parent at left 100
    // gets offset 10.
    xdg_positioner_set_offset(positioner, shown.rect.left - parent_rect.left, shown.rect.top - parent_rect.top);
    // Kept on the output; what it shows and where a click lands in it stay the platform's.
    xdg_positioner_set_constraint_adjustment(positioner, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                                                             XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y);
    popup_ = xdg_surface_get_popup(shell_.Role(), parent, positioner);
    xdg_positioner_destroy(positioner);
    static constexpr xdg_popup_listener kListener = {
        .configure = [](void*, xdg_popup*, int32_t, int32_t, int32_t, int32_t) {},
        .popup_done = [](void* data, xdg_popup*) { static_cast<PopupWindow*>(data)->dismissed_(); },
        .repositioned = [](void*, xdg_popup*, uint32_t) {},
    };
    xdg_popup_add_listener(popup_, &kListener, this);
    // The grab has to be asked for before the popup is mapped, so it comes ahead of the commit.
    if (grab.seat != nullptr)
        xdg_popup_grab(popup_, grab.seat, grab.serial);
    // No configure has come yet, so this just records size and place; the first configure makes
    // the buffers.
    shell_.ShowWindowAt(shown.rect);
    shell_.CommitRole();
}

// The role object must go before its xdg_surface, which shell_ destroys after this body.
PopupWindow::~PopupWindow() { xdg_popup_destroy(popup_); }

}  // namespace win16::host
