/*
 * Keeps one Entry per platform window, holding either a toplevel or a popup, and brings that map
 * in line with each frame: closed windows go first, then known ones follow and new ones are added,
 * and last every surface shows the damage. The rectangles in the map also turn a surface back into
 * a screen position. Closes, dismissed popups and changes of the active window travel the other
 * way, into the input queue.
 */
#include "win16/host/wayland/toplevel_windows.h"

#include <algorithm>
#include <vector>

#include "win16/host/wm_input.h"
#include "win16/host/wayland/framebuffer_place.h"

namespace win16::host {

namespace {

bool Shown(const Frame& frame, HWND hwnd)
{
    return std::any_of(frame.windows.begin(), frame.windows.end(),
                       [hwnd](const ShownWindow& shown) { return shown.hwnd == hwnd; });
}

}  // namespace

ToplevelWindows::ToplevelWindows(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm,
                                 zxdg_decoration_manager_v1* decorations, InputQueue& queue)
    : shell_(shell), compositor_(compositor), shm_(shm), decorations_(decorations), queue_(queue)
{
}

// Clear takes popups before toplevels; left to itself the map would destroy its entries in the
// order of their handles.
ToplevelWindows::~ToplevelWindows() { Clear(); }

bool ToplevelWindows::Present(const Frame& frame, const PopupGrab& grab)
{
    bool moved = false;
    // Closed windows leave before any are added, so Add neither finds a closed owner nor keeps
    // clear of a rectangle that is no longer used.
    Remove([&frame](HWND hwnd) { return !Shown(frame, hwnd); });
    // The platform passes the activation of a window it closes on by itself.
    if (!windows_.contains(told_active_))
        told_active_ = 0;
    // Bottom first, so an owner has its window before the windows it owns.
    for (auto it = frame.windows.rbegin(); it != frame.windows.rend(); ++it) {
        const auto known = windows_.find(it->hwnd);
        if (known == windows_.end()) {
            // Add stands first in the condition so that it runs for each new window, even when an
            // earlier one has already moved.
            moved = Add(*it, frame, grab) || moved;
            continue;
        }
        Entry& entry = known->second;
        // OriginOf answers from this rectangle, so it must change together with what the surface
        // shows.
        entry.rect = it->rect;
        if (entry.toplevel)
            entry.toplevel->Follow(*it);
        else
            entry.popup->Shell().ShowWindowAt(it->rect);
    }
    // A second pass, once all windows exist and have their places, so new windows get their
    // picture from this same frame.
    for (auto& [hwnd, entry] : windows_)
        entry.Shell().Picture().Show(frame.framebuffer, frame.damage);
    return moved;
}

bool ToplevelWindows::Add(const ShownWindow& shown, const Frame& frame, const PopupGrab& grab)
{
    const HWND hwnd = shown.hwnd;
    const auto owner = windows_.find(shown.owner);
    Entry entry;
    entry.rect = shown.rect;
    // A popup needs a parent surface. A topmost window whose owner has no entry here becomes a
    // toplevel instead.
    if (shown.topmost && owner != windows_.end()) {
        // The callback holds the handle by value, since shown belongs to the frame and the popup
        // outlives this call.
        entry.popup =
            std::make_unique<PopupWindow>(shell_, compositor_, shm_, shown, owner->second.Shell().Role(),
                                          owner->second.rect, grab, [this, hwnd] { queue_.PopupDismissed(hwnd); });
        windows_.emplace(hwnd, std::move(entry));
        return false;
    }
    // Only toplevels count as taken; a popup lies over its owner and does not push a dialog away.
    std::vector<RECT> taken;
    for (const auto& [other, known] : windows_)
        if (known.toplevel)
            taken.push_back(known.rect);
    const POINT at = ClearPlaceFor(shown.rect, taken, frame.framebuffer.width, frame.framebuffer.height);
    // The platform is asked to move the window only when the clear place differs from its own, and
    // its answer decides: on false the window keeps the rectangle it came with.
    const bool moved =
        (at.x != shown.rect.left || at.y != shown.rect.top) && host::WindowMovedByManager(hwnd, at.x, at.y);
    ShownWindow placed = shown;
    // The size is kept and only the corner moves: {100, 50, 300, 200} placed at (320, 50) becomes
    // {320, 50, 520, 200}.
    if (moved)
        placed.rect = RECT{at.x, at.y, static_cast<INT>(at.x + shown.rect.right - shown.rect.left),
                           static_cast<INT>(at.y + shown.rect.bottom - shown.rect.top)};
    entry.rect = placed.rect;
    // An owner that is itself a popup has no toplevel to name, so the window then gets no parent.
    xdg_toplevel* parent =
        owner != windows_.end() && owner->second.toplevel ? owner->second.toplevel->Toplevel() : nullptr;
    entry.toplevel = std::make_unique<ToplevelWindow>(
        shell_, compositor_, shm_, decorations_, placed, parent,
        ToplevelWindow::Events{.closed = [this, hwnd] { queue_.Close(hwnd); },
                               .activated = [this, hwnd](bool active) { Activated(hwnd, active); }});
    windows_.emplace(hwnd, std::move(entry));
    return moved;
}

void ToplevelWindows::Clear()
{
    Remove([](HWND) { return true; });
}

// Popups go before the windows they belong to, as the compositor wants them gone.
void ToplevelWindows::Remove(const std::function<bool(HWND)>& gone)
{
    // Two passes over the map: the first erases matching popups, the second matching toplevels, so
    // gone may be asked about different entries in each.
    for (const bool popups : {true, false})
        std::erase_if(windows_, [&](const auto& entry) {
            return (entry.second.popup != nullptr) == popups && gone(entry.first);
        });
}

std::optional<POINT> ToplevelWindows::OriginOf(wl_surface* surface) const
{
    for (const auto& [hwnd, entry] : windows_)
        if (entry.Shell().Picture().Surface() == surface)
            return POINT{entry.rect.left, entry.rect.top};
    return std::nullopt;
}

// The compositor tells each window whether it is active, the one losing it and the one gaining it
// in either order: the platform hears of the window active once both have been told, or that none
// of ours is.
void ToplevelWindows::Activated(HWND hwnd, bool active)
{
    if (const auto it = windows_.find(hwnd); it != windows_.end())
        it->second.active = active;
    // Two entries can be active for a moment, and the lower handle then counts. With 5 active and
    // 9 told first, 5 is still found and nothing is sent; once 5 is told it is inactive, 9 goes to
    // the queue.
    const auto now =
        std::find_if(windows_.begin(), windows_.end(), [](const auto& entry) { return entry.second.active; });
    const HWND active_now = now != windows_.end() ? now->first : 0;
    if (active_now == told_active_)
        return;
    told_active_ = active_now;
    queue_.Focus(active_now);
}

bool ToplevelWindows::MoveWithPointer(HWND hwnd, wl_seat* seat, uint32_t serial)
{
    const auto it = windows_.find(hwnd);
    if (it == windows_.end() || !it->second.toplevel || seat == nullptr)
        return false;
    it->second.toplevel->MoveWithPointer(seat, serial);
    return true;
}

bool ToplevelWindows::CanCatchUp() const
{
    // False when there are no windows.
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const auto& entry) { return entry.second.Shell().Picture().CanCatchUp(); });
}

}  // namespace win16::host
