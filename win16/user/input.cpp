/*
 * Turns the host's mouse and keyboard events into window messages, and implements the cursor and
 * capture calls of the platform. An event first updates the cursor position or the key state,
 * since the later steps read both. A mouse event is then aimed at the capture window or at the
 * window under the pointer and posted to it. A button or key change travels with its message, or
 * is queued alone when no window takes it.
 */
#include "win16/host/input.h"

#include <optional>

#include "win16/host/host.h"
#include "win16/user.h"
#include "win16/user/activation.h"
#include "win16/user/hit_test.h"
#include "win16/user/input_keys.h"
#include "win16/user/input_routing.h"
#include "win16/user/input_state.h"
#include "win16/user/message_queue.h"
#include "win16/user/message_time.h"
#include "win16/user/pointer_window.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"

namespace win16::user {

using host::MouseButton;

namespace {

// Flags in the lParam of a key message: Alt is held, the key was already down, the key is being
// released.
constexpr LPARAM kAltDownBit = 1L << 29;
constexpr LPARAM kWasDownBit = 1L << 30;
constexpr DWORD kReleaseBit = 1UL << 31;

WORD ButtonKey(MouseButton button)
{
    switch (button) {
    case MouseButton::Left:
        return VK_LBUTTON;
    case MouseButton::Right:
        return VK_RBUTTON;
    case MouseButton::Middle:
        break;
    }
    return VK_MBUTTON;
}

UINT ButtonMessage(MouseButton button, bool down)
{
    UINT base = WM_LBUTTONDOWN;
    if (button == MouseButton::Right)
        base = WM_RBUTTONDOWN;
    else if (button == MouseButton::Middle)
        base = WM_MBUTTONDOWN;
    // Each button's up message follows its down message directly: WM_RBUTTONDOWN is 0x0204 and
    // WM_RBUTTONUP 0x0205.
    return down ? base : base + 1;
}

bool WantsDoubleClicks(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    return w != nullptr && w->cls != nullptr && (w->cls->style & CS_DBLCLKS) != 0;
}

// The non-client twin of a client mouse message (WM_NCMOUSEMOVE for WM_MOUSEMOVE, ...).
UINT NonClientMessage(UINT message) { return message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE); }

// The window a mouse message goes to, and the message; nothing when no window takes it.
struct MouseTarget {
    HWND hwnd = 0;
    UINT message = 0;
    INT code = HTCLIENT;
    POINT pt{};  // screen
};

// Sends messages on the way (hit test, activation, WM_SETCURSOR), and a handler may destroy the
// target, so the window is looked up again after each step. A captured mouse skips all three and
// always reports HTCLIENT, wherever the pointer is.
std::optional<MouseTarget> AimMouse(UINT message, WORD button_key, bool press)
{
    const POINT pt = CursorPosition();
    // Taken before any message is sent, so that time spent in the handlers does not enter the
    // double-click test.
    const uint32_t now = Now();
    HWND target = CaptureWindow();
    INT code = HTCLIENT;
    // A capture window that no longer exists counts as no capture.
    const bool captured = WindowOf(target) != nullptr;
    if (!captured) {
        const Hit hit = HitTest(pt);
        if (WindowOf(hit.hwnd) == nullptr)
            return std::nullopt;
        if (hit.refused) {
            // A disabled window under the pointer still chooses the cursor shown over it.
            SendMessage(hit.hwnd, WM_SETCURSOR, hit.hwnd, MAKELONG(HTERROR, message));
            return std::nullopt;
        }
        target = hit.hwnd;
        code = hit.code;
        if (press) {
            const HWND top = TopLevelOf(target);
            if (top != ActiveWindow())
                Activate(top, WA_CLICKACTIVE);
            if (WindowOf(target) == nullptr)
                return std::nullopt;
        }
    }
    // Double clicks on the frame come whether or not the class asks for them.
    const bool client = code == HTCLIENT;
    // Only a press can become a double click. The step from down to double click is 2 for each
    // button, so WM_RBUTTONDOWN (0x0204) becomes WM_RBUTTONDBLCLK (0x0206).
    if (press && IsDoubleClick(target, button_key, pt, now, !client || WantsDoubleClicks(target)))
        message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    if (!captured) {
        SendMessage(target, WM_SETCURSOR, target, MAKELONG(code, message));
        if (WindowOf(target) == nullptr)
            return std::nullopt;
    }
    return MouseTarget{target, message, code, pt};
}

// The MK_ flags come from the keys as they are while the message is made, not when it is read.
void DeliverMouse(UINT message, WORD button_key, bool press, std::optional<KeyChange> change)
{
    const std::optional<MouseTarget> target = AimMouse(message, button_key, press);
    if (!target) {
        // The button has changed even though no window takes the message, so the change is still
        // queued.
        if (change)
            QueueKeyChange(*change);
        return;
    }
    const POINT pt = target->pt;
    if (target->code != HTCLIENT) {
        // Frame messages carry the hit code in wParam and screen coordinates in lParam, unlike
        // client messages.
        PostInput(target->hwnd, NonClientMessage(target->message), static_cast<WPARAM>(target->code),
                  MAKELONG(pt.x, pt.y), change);
        return;
    }
    // Under capture the result can be negative: a pointer at x 90 over a client area starting at
    // 100 gives -10, stored as 0xFFF6. Receivers have to read the words as signed.
    const POINT origin = ClientOrigin(*WindowOf(target->hwnd));
    PostInput(target->hwnd, target->message, MouseKeyFlags(), MAKELONG(pt.x - origin.x, pt.y - origin.y), change);
}

}  // namespace

// The low word is a repeat count of 1, and bits 16 to 23 hold the character. A release of
// character 0x41 without Alt, the key having been down, gives 0xC0410001.
LPARAM KeyData(BYTE character, bool alt_down, bool was_down, bool release)
{
    DWORD data = 1 | (static_cast<DWORD>(character) << 16);
    if (alt_down)
        data |= kAltDownBit;
    if (was_down)
        data |= kWasDownBit;
    if (release)
        data |= kReleaseBit;
    return static_cast<LPARAM>(data);
}

BYTE CharacterOfKeyData(LPARAM data) { return static_cast<BYTE>((static_cast<DWORD>(data) >> 16) & 0xFF); }

bool KeyWasDown(LPARAM data) { return (data & kWasDownBit) != 0; }

void DeliverMouseMove() { DeliverMouse(WM_MOUSEMOVE, 0, false, std::nullopt); }

void ChooseCursorUnderPointer()
{
    // While the mouse is captured no window is asked for a cursor, as in AimMouse.
    if (WindowOf(CaptureWindow()) != nullptr)
        return;
    const Hit hit = HitTest(CursorPosition());
    if (WindowOf(hit.hwnd) != nullptr)
        SendMessage(hit.hwnd, WM_SETCURSOR, hit.hwnd, MAKELONG(hit.refused ? HTERROR : hit.code, WM_MOUSEMOVE));
}

// The focus window, or the active window when there is no live focus window. A disabled one yields
// 0; the search does not go on from there.
HWND KeyTarget()
{
    HWND target = FocusWindow();
    if (WindowOf(target) == nullptr)
        target = ActiveWindow();
    const Window* w = WindowOf(target);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? target : 0;
}

}  // namespace win16::user

namespace win16::host {

using namespace win16::user;

void InjectMouseMove(int x, int y)
{
    // The cursor is placed first because DeliverMouseMove reads the position back to find its
    // target.
    PlaceCursor(x, y);
    PointerMoved();
    DeliverMouseMove();
}

void PointerUnknown() { PointerUnplaced(); }

void InjectMouseButton(MouseButton button, bool down)
{
    const WORD key = ButtonKey(button);
    // Recorded before delivery so that the MK_ flags include this button on its press and no
    // longer on its release.
    const KeyChange change = RecordKey(key, down);
    DeliverMouse(ButtonMessage(button, down), key, down, change);
}

void InjectKey(WORD virtual_key, bool down, BYTE character)
{
    // Has to be read before RecordKey changes the state; it tells an auto-repeat from a first
    // press.
    const bool was_down = IsKeyDown(virtual_key);
    const KeyChange change = RecordKey(virtual_key, down);
    // Read after RecordKey, so releasing Alt itself gives false here. The separate test for
    // VK_MENU below still makes that release a WM_SYSKEYUP.
    const bool alt = IsKeyDown(VK_MENU);
    const bool system = alt || virtual_key == VK_MENU || virtual_key == VK_F10;
    // Ctrl+Esc is no Escape: the active window is asked for the task list.
    if (virtual_key == VK_ESCAPE && down && !alt && IsKeyDown(VK_CONTROL)) {
        // Only the press is replaced; the release of Escape still goes out as an ordinary key
        // message. Without an active window just the key change is queued.
        const HWND active = ActiveWindow();
        if (WindowOf(active) != nullptr)
            PostInput(active, WM_SYSCOMMAND, SC_TASKLIST, 0, change);
        else
            QueueKeyChange(change);
        return;
    }
    UINT message = down ? WM_KEYDOWN : WM_KEYUP;
    if (system)
        message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    PostKey(message, virtual_key, KeyData(character, alt, was_down, !down), change);
}

}  // namespace win16::host

using namespace win16::user;

void GetCursorPos(LPPOINT lppt)
{
    if (lppt != nullptr)
        *lppt = CursorPosition();
}

void SetCursorPos(INT x, INT y)
{
    const POINT pt = PlaceCursor(x, y);
    // The host is given the position PlaceCursor returned rather than the one asked for.
    win16::host::Current().PointerWarped(pt.x, pt.y);
    PointerMoved();
    DeliverMouseMove();
}

INT GetKeyState(INT vkey) { return KeyStateOf(static_cast<WORD>(vkey)); }

HWND SetCapture(HWND hwnd)
{
    const HWND previous = CaptureWindow();
    // A handle that is no window, 0 included, leaves the capture as it is; ReleaseCapture is the
    // way to end it.
    if (WindowOf(hwnd) != nullptr)
        SetCaptureWindow(hwnd);
    return previous;
}

void ReleaseCapture() { SetCaptureWindow(0); }

HWND GetCapture() { return WindowOf(CaptureWindow()) != nullptr ? CaptureWindow() : 0; }
