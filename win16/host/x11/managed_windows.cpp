/*
 * Mirrors the platform's windows as X windows, one entry for each, either a managed window or a
 * bare popup. Present compares a frame with the entries: it removes, adds and moves windows, then
 * settles the popup grab and paints the damage. Deliver goes the other way, turning X events into
 * repaints or calls of the host's window manager interface. A lost focus is only noted there;
 * SettleFocus decides afterwards whether it left the program. The framebuffer of the last Present
 * is kept, so Expose can repaint between frames.
 */
#include "win16/host/x11/managed_windows.h"

#include <algorithm>
#include <cstring>

#include "win16/host/wm_input.h"
#include "win16/host/x11/placement.h"
#include "win16/host/xlib/x11_error.h"

namespace win16::host {

namespace {

constexpr long kPopupEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask;
// The popup's events less Exposure, since a pointer grab accepts only pointer events.
constexpr unsigned kPopupGrabEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

RECT Intersect(const RECT& a, const RECT& b)
{
    // Rectangles that do not overlap would come out inverted; they become all zeros instead, which
    // Empty recognizes.
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom)
        return RECT{};
    return r;
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

POINT PointerOnRoot(Display* display)
{
    Window root = 0, child = 0;
    int x = 0, y = 0, window_x = 0, window_y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &window_x, &window_y, &mask);
    return POINT{static_cast<INT>(x), static_cast<INT>(y)};
}

const ShownWindow* Find(const Frame& frame, HWND hwnd)
{
    for (const ShownWindow& shown : frame.windows)
        if (shown.hwnd == hwnd)
            return &shown;
    return nullptr;
}

// Focus that moves within one window or comes from a grab is no change of the window that has it.
bool RealFocusChange(const XFocusChangeEvent& e)
{
    return (e.mode == NotifyNormal || e.mode == NotifyWhileGrabbed) && e.detail != NotifyInferior &&
           e.detail != NotifyPointer;
}

}  // namespace

ManagedWindows::ManagedWindows(Display* display, TextInput& text_input, WindowIcon icon)
    : display_(display),
      text_input_(text_input),
      icon_(std::move(icon)),
      properties_(display),
      requests_(display),
      shapes_(display),
      gc_(XCreateGC(display, DefaultRootWindow(display), 0, nullptr))
{
}

ManagedWindows::~ManagedWindows()
{
    Clear();
    XFreeGC(display_, gc_);
}

HWND ManagedWindows::HwndOf(Window window) const
{
    // Finds managed windows and popups alike. The root window, or None from a focus query, matches
    // no entry and gives 0.
    for (const auto& [hwnd, entry] : windows_)
        if (IdOf(entry) == window)
            return hwnd;
    return 0;
}

bool ManagedWindows::Present(const Frame& frame, FrameImage& image, const std::vector<RECT>& monitors)
{
    framebuffer_ = frame.framebuffer;
    // Only the saver hides the pointer; over a dialog it is the platform's, and the arrow until the
    // platform has chosen one (it learns where the pointer is only once it enters our windows).
    CursorState shown_cursor = frame.cursor;
    shown_cursor.shown = true;
    const Cursor cursor = shapes_.For(shown_cursor);
    // Collected first, because Remove erases from the map this loop walks.
    std::vector<HWND> gone;
    for (const auto& [hwnd, entry] : windows_)
        if (Find(frame, hwnd) == nullptr)
            gone.push_back(hwnd);
    for (const HWND hwnd : gone)
        Remove(hwnd);
    // Without a manager the focus of a window that went falls to the root, not to the window the
    // platform activates in its place (the owner of a closed dialog): that one, on top, takes it.
    if (!gone.empty() && !requests_.ManagerRunning())
        for (const ShownWindow& shown : frame.windows)
            if (const auto it = windows_.find(shown.hwnd); it != windows_.end() && it->second.managed) {
                // The frame lists its windows from the top down, so the first managed one already
                // known is the topmost. A window new in this frame has no entry yet; it asks for
                // the focus when its MapNotify arrives.
                requests_.Focus(it->second.managed->Id());
                break;
            }

    // Set when Add has moved a new window and the platform accepted it; the caller learns that the
    // platform's windows are no longer as this frame shows them.
    bool moved = false;
    // Bottom first, so an owner has its X window before the dialogs it owns.
    for (auto it = frame.windows.rbegin(); it != frame.windows.rend(); ++it) {
        const auto known = windows_.find(it->hwnd);
        if (known == windows_.end()) {
            Add(*it, frame, monitors, cursor, moved);
            continue;
        }
        Entry& entry = known->second;
        if (entry.managed) {
            // Follow comes before Map, so a window that Add left unmapped appears at its new
            // place.
            entry.managed->Follow(*it);
            entry.managed->SetCursor(cursor);
            entry.managed->Map();
        } else if (std::memcmp(&entry.rect, &it->rect, sizeof(RECT)) != 0) {
            entry.rect = it->rect;
            XMoveResizeWindow(display_, entry.popup, entry.rect.left, entry.rect.top,
                              static_cast<unsigned>(std::max(1, entry.rect.right - entry.rect.left)),
                              static_cast<unsigned>(std::max(1, entry.rect.bottom - entry.rect.top)));
        }
    }
    // Runs after the loop, when new popups are mapped and can hold a grab, and those that went are
    // gone.
    UpdatePopupGrab(cursor);
    // Windows still unmapped are passed over; the Expose that follows their mapping paints them
    // whole.
    if (!Empty(frame.damage))
        for (const auto& [hwnd, entry] : windows_)
            if (!entry.managed || entry.managed->Mapped())
                Show(entry, frame.damage, image);
    return moved;
}

void ManagedWindows::Add(const ShownWindow& shown, const Frame& frame, const std::vector<RECT>& monitors,
                         Cursor cursor, bool& moved)
{
    Entry entry;
    // Topmost windows become popups outside the manager's control, at exactly the place the
    // platform gave them. All others are managed and may be placed anew.
    if (shown.topmost) {
        entry.rect = shown.rect;
        entry.popup = MakePopup(shown, cursor);
        windows_.emplace(shown.hwnd, std::move(entry));
        return;
    }
    const ShownWindow* owner = shown.owner != 0 ? Find(frame, shown.owner) : nullptr;
    // The owner may be in the frame and yet have no entry; the window is then created without an
    // owner, though still placed relative to the owner's rectangle.
    const auto owner_entry = owner != nullptr ? windows_.find(owner->hwnd) : windows_.end();
    const Window owner_id = owner_entry != windows_.end() ? IdOf(owner_entry->second) : 0;

    ShownWindow placed = shown;
    const int width = shown.rect.right - shown.rect.left;
    const int height = shown.rect.bottom - shown.rect.top;
    const std::optional<RECT> around = owner != nullptr ? std::optional<RECT>(owner->rect) : std::nullopt;
    const POINT at = PlaceNewWindow(width, height, around, PointerOnRoot(display_), monitors);
    const bool move = at.x != shown.rect.left || at.y != shown.rect.top;
    // The platform is told before the X window exists. If it accepts, the window is created at the
    // new place: 200 by 100 put at (300,200) gives 300,200,500,300. If not, it keeps the rectangle
    // from the frame.
    if (move && host::WindowMovedByManager(shown.hwnd, at.x, at.y)) {
        placed.rect = RECT{at.x, at.y, static_cast<INT>(at.x + width), static_cast<INT>(at.y + height)};
        moved = true;
    }
    // A disabled owner is the sign of a modal dialog.
    const bool modal = owner != nullptr && !owner->enabled;
    entry.managed = std::make_unique<ManagedWindow>(display_, properties_, icon_, placed, owner_id, modal, cursor);
    text_input_.AddWindow(entry.managed->Id());
    // A window the platform still has to repaint at its new place maps with the next frame.
    if (!move)
        entry.managed->Map();
    windows_.emplace(shown.hwnd, std::move(entry));
}

Window ManagedWindows::MakePopup(const ShownWindow& shown, Cursor cursor)
{
    XSetWindowAttributes attributes{};
    // Override-redirect keeps the manager from placing, framing or focusing the popup.
    attributes.override_redirect = True;
    attributes.background_pixmap = None;
    attributes.event_mask = kPopupEvents;
    attributes.cursor = cursor;
    const RECT& r = shown.rect;
    const Window window = XCreateWindow(display_, DefaultRootWindow(display_), r.left, r.top,
                                        static_cast<unsigned>(std::max(1, r.right - r.left)),
                                        static_cast<unsigned>(std::max(1, r.bottom - r.top)), 0, CopyFromParent,
                                        InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWBackPixmap | CWEventMask | CWCursor, &attributes);
    if (window == 0)
        throw X11Error("cannot create a window on the X display");
    XMapRaised(display_, window);
    return window;
}

// A popup (a menu) takes the pointer, so a click anywhere else reaches the platform and closes it.
void ManagedWindows::UpdatePopupGrab(Cursor cursor)
{
    const bool popup = std::any_of(windows_.begin(), windows_.end(), [](const auto& w) { return w.second.popup != 0; });
    // popup_grab_ records whether the grab is held, not whether it was wanted: a failed attempt
    // leaves it false, and the next Present tries again while a popup is up.
    if (popup == popup_grab_)
        return;
    if (!popup) {
        XUngrabPointer(display_, CurrentTime);
        popup_grab_ = false;
        return;
    }
    for (const auto& [hwnd, entry] : windows_) {
        if (entry.popup == 0)
            continue;
        // With owner_events True, events over our own windows still go to those windows; clicks
        // elsewhere are reported to the popup.
        popup_grab_ = XGrabPointer(display_, entry.popup, True, kPopupGrabEvents, GrabModeAsync, GrabModeAsync, None,
                                   cursor, CurrentTime) == GrabSuccess;
        break;
    }
}

void ManagedWindows::Remove(HWND hwnd)
{
    const auto it = windows_.find(hwnd);
    if (it == windows_.end())
        return;
    // Text input hears of it while the X window still exists; the erase below then destroys a
    // managed window through its destructor. A popup is only an id in its entry, so it is
    // destroyed by hand.
    if (it->second.managed)
        text_input_.RemoveWindow(it->second.managed->Id());
    else
        XDestroyWindow(display_, it->second.popup);
    windows_.erase(it);
}

void ManagedWindows::Clear()
{
    // Remove erases the entry, so each round takes the map's new first element.
    while (!windows_.empty())
        Remove(windows_.begin()->first);
    // No popup is left, so this can only release the grab, and the cursor is not used.
    UpdatePopupGrab(0);
}

void ManagedWindows::Show(const Entry& entry, RECT area, FrameImage& image)
{
    const RECT& rect = RectOf(entry);
    // Damage 0,0,150,100 on a window at 100,50,300,200 leaves 100,50,150,100, drawn at the
    // window's (0,0). The second cut is for windows that reach past the screen's edge, where the
    // framebuffer has no pixels.
    area = Intersect(area, rect);
    area = Intersect(area, RECT{0, 0, static_cast<INT>(framebuffer_.width), static_cast<INT>(framebuffer_.height)});
    if (Empty(area) || framebuffer_.pixels == nullptr)
        return;
    image.Show(framebuffer_, area, IdOf(entry), gc_, POINT{rect.left, rect.top});
}

ManagedWindows::Outcome ManagedWindows::Deliver(const XEvent& event, FrameImage& image)
{
    const HWND hwnd = HwndOf(event.xany.window);
    if (hwnd == 0)
        return Outcome::NotOurs;
    const Entry& entry = windows_.at(hwnd);
    switch (event.type) {
    case Expose: {
        const XExposeEvent& e = event.xexpose;
        const RECT& rect = RectOf(entry);
        // Expose counts from the window's corner, Show from the screen's: x 10 in a window at 100
        // is 110.
        Show(entry,
             RECT{static_cast<INT>(rect.left + e.x), static_cast<INT>(rect.top + e.y),
                  static_cast<INT>(rect.left + e.x + e.width), static_cast<INT>(rect.top + e.y + e.height)},
             image);
        return Outcome::Handled;
    }
    case ConfigureNotify: {
        if (!entry.managed)
            return Outcome::Handled;
        // A real event gives the place inside the manager's frame; only its own copy says where on
        // the root the window is.
        int x = event.xconfigure.x, y = event.xconfigure.y;
        if (!event.xconfigure.send_event) {
            Window child = 0;
            XTranslateCoordinates(display_, entry.managed->Id(), DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        }
        // The first test drops echoes of our own requests and has to come first, or the platform
        // would be moved back to places it has already left. The second reports input only if the
        // platform changed.
        if (entry.managed->MovedByManager(x, y) && host::WindowMovedByManager(hwnd, x, y))
            return Outcome::Input;
        return Outcome::Handled;
    }
    case ClientMessage:
        // A close the platform turns down without any change does not count as input.
        if (properties_.IsDeleteRequest(event))
            return host::CloseRequested(hwnd) ? Outcome::Input : Outcome::Handled;
        return Outcome::Handled;
    case FocusIn: {
        if (!RealFocusChange(event.xfocus))
            return Outcome::Handled;
        text_input_.SetFocus(event.xany.window, true);
        // Focus passing between two of our windows comes as FocusOut, then FocusIn; clearing the
        // mark keeps the platform from being deactivated in between.
        focus_may_have_left_ = false;
        const HWND active = host::FocusArrived(hwnd);
        // The owner of a modal dialog hands the focus on to the dialog.
        if (active != 0 && active != hwnd)
            if (const auto it = windows_.find(active); it != windows_.end())
                requests_.Focus(IdOf(it->second));
        return Outcome::Input;
    }
    case MapNotify:
    case ButtonPress:
        // Nobody else gives our windows the focus without a manager: one takes it when it comes
        // up and when it is clicked. The click stays input for the platform.
        if (entry.managed && !requests_.ManagerRunning())
            requests_.Focus(entry.managed->Id());
        // NotOurs hands the press on to the caller although the window is ours.
        return event.type == MapNotify ? Outcome::Handled : Outcome::NotOurs;
    case FocusOut:
        // Only marked here, as the focus may be on its way to another of our windows.
        if (RealFocusChange(event.xfocus)) {
            text_input_.SetFocus(event.xany.window, false);
            focus_may_have_left_ = true;
        }
        return Outcome::Handled;
    default:
        return Outcome::NotOurs;
    }
}

bool ManagedWindows::SettleFocus()
{
    // Belongs after a batch of events has been delivered, so that a FocusIn in the same batch can
    // clear the mark first.
    if (!focus_may_have_left_)
        return false;
    focus_may_have_left_ = false;
    Window focus = 0;
    int revert = 0;
    // The server is asked where the focus is now, which also covers a FocusIn sent but not yet
    // read. Focus on the root or nowhere matches no entry and counts as having left.
    XGetInputFocus(display_, &focus, &revert);
    if (HwndOf(focus) != 0)
        return false;
    return host::FocusLeft();
}

bool ManagedWindows::MoveWithPointer(HWND hwnd, int x_root, int y_root)
{
    // False means no move was started: the window is unknown or a popup, or the manager does not
    // offer such moves.
    const auto it = windows_.find(hwnd);
    if (it == windows_.end() || !it->second.managed || !requests_.OffersPointerMove())
        return false;
    requests_.MoveWithPointer(it->second.managed->Id(), x_root, y_root);
    return true;
}

}  // namespace win16::host
