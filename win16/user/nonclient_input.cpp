/*
 * Turns mouse messages on a window's frame into actions: a press on the system-menu box is sent on
 * as WM_SYSCOMMAND, and a press on the caption hands the move to the host or starts a drag that
 * later mouse messages carry on. HandleFrameCommand carries out the system commands, and its Move
 * runs a message loop of its own until Enter or Escape. Drags in progress sit in one map keyed by
 * window, and an entry counts only while its window holds the capture.
 */
#include "win16/user/nonclient_input.h"

#include <map>

#include "win16/host/host.h"
#include "win16/user/nonclient_frame.h"
#include "win16/user/system_menu.h"
#include "win16/user/system_menu_popup.h"

namespace win16::user {

namespace {

struct Drag {
    POINT grab{};  // where the pointer holds the window, relative to its top-left corner
};

std::map<HWND, Drag>& Drags()
{
    static std::map<HWND, Drag> drags;
    return drags;
}

POINT ScreenPoint(HWND hwnd, LPARAM lParam)
{
    // Each half of lParam is a signed 16-bit number, as a captured pointer can lie left of or
    // above the client area: 0xFFFB has to read as -5, not 65531.
    POINT pt{static_cast<INT>(static_cast<int16_t>(LOWORD(lParam))), static_cast<INT>(static_cast<int16_t>(HIWORD(lParam)))};
    ClientToScreen(hwnd, &pt);
    return pt;
}

// Moving the window with the keyboard (the system menu's Move): arrows move it, Enter keeps the
// place, Escape puts it back.
void MoveByKeyboard(HWND hwnd)
{
    constexpr int kStep = 8;
    RECT start;
    GetWindowRect(hwnd, &start);
    RECT r = start;
    for (;;) {
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // GetMessage has just taken WM_QUIT off the queue, so it is posted again for the outer
            // message loop to end on.
            PostQuitMessage(static_cast<INT>(msg.wParam));
            return;
        }
        // A message dispatched in an earlier round may have destroyed the window.
        if (!IsWindow(hwnd))
            return;
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR ||
            msg.message == WM_SYSCHAR)
            continue;
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
            if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        int dx = 0;
        int dy = 0;
        switch (msg.wParam) {
        case VK_LEFT: dx = -kStep; break;
        case VK_RIGHT: dx = kStep; break;
        case VK_UP: dy = -kStep; break;
        case VK_DOWN: dy = kStep; break;
        case VK_RETURN:
            return;
        case VK_ESCAPE:
            MoveWindow(hwnd, start.left, start.top, static_cast<INT>(start.right - start.left),
                       static_cast<INT>(start.bottom - start.top), TRUE);
            return;
        default:
            continue;
        }
        // Steps add up in r, so three presses of the right arrow put the window 24 pixels right of
        // its start.
        OffsetRect(&r, dx, dy);
        MoveWindow(hwnd, r.left, r.top, static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top), TRUE);
    }
}

}  // namespace

bool HandleFrameMouse(HWND hwnd, UINT msg, LPARAM lParam)
{
    const POINT pt = ScreenPoint(hwnd, lParam);
    auto drag = Drags().find(hwnd);
    // Without the capture the button's release may have gone elsewhere, so the drag is dropped and
    // the message is judged afresh.
    if (drag != Drags().end() && GetCapture() != hwnd)
        Drags().erase(drag), drag = Drags().end();
    if (drag != Drags().end()) {
        RECT r;
        GetWindowRect(hwnd, &r);
        if (msg == WM_MOUSEMOVE) {
            // Keeps the grabbed spot under the pointer: a window at x 100 pressed at 130 has
            // grab.x 30, and a pointer at 150 moves it to 120.
            MoveWindow(hwnd, static_cast<INT>(pt.x - drag->second.grab.x), static_cast<INT>(pt.y - drag->second.grab.y),
                       static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top), TRUE);
            return true;
        }
        if (msg == WM_LBUTTONUP) {
            Drags().erase(drag);
            if (GetCapture() == hwnd)
                ReleaseCapture();
            return true;
        }
        return true;
    }
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK)
        return false;
    switch (HitFrame(hwnd, pt)) {
    case FramePart::SystemMenuBox:
        SendMessage(hwnd, WM_SYSCOMMAND, kMouseMenuCommand, MAKELONG(pt.x, pt.y));
        return true;
    case FramePart::Caption: {
        if (host::Current().MoveWindowWithPointer(hwnd))
            return true;
        RECT r;
        GetWindowRect(hwnd, &r);
        Drags()[hwnd] = Drag{POINT{static_cast<INT>(pt.x - r.left), static_cast<INT>(pt.y - r.top)}};
        SetCapture(hwnd);
        return true;
    }
    case FramePart::Frame:
        return true;
    case FramePart::Client:
    case FramePart::Nowhere:
        break;
    }
    return false;
}

bool HandleFrameCommand(HWND hwnd, WPARAM command, LPARAM lParam)
{
    (void)lParam;
    // The low four bits of a system command are reserved for the system, so 0xF012 has to match
    // SC_MOVE, 0xF010.
    switch (command & 0xFFF0) {
    case SC_KEYMENU:
    case kMouseMenuCommand:
        if ((GetWindowLong(hwnd, GWL_STYLE) & WS_SYSMENU) != 0)
            TrackSystemMenu(hwnd);
        return true;
    case SC_MOVE:
        if ((SystemMenuItemState(hwnd, SC_MOVE) & (MF_GRAYED | MF_DISABLED)) == 0)
            MoveByKeyboard(hwnd);
        return true;
    case SC_CLOSE:
        if ((SystemMenuItemState(hwnd, SC_CLOSE) & (MF_GRAYED | MF_DISABLED)) == 0)
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

void ForgetFrameInput(HWND hwnd) { Drags().erase(hwnd); }

void ResetFrameInput() { Drags().clear(); }

}  // namespace win16::user
