/*
 * Supplies the behaviour of windows for messages their own procedures pass on, covering text,
 * background, cursor, control colours, frame, closing and task switching. Closing runs in stages
 * at which a window can step in: Alt+F4 posts WM_SYSCOMMAND, SC_CLOSE sends WM_CLOSE, and WM_CLOSE
 * destroys the window. Window data is looked up by handle for each message, and the text,
 * background and hit-test helpers give a zero answer when there is no such window.
 */
#include <algorithm>
#include <cstring>

#include "win16/gdi.h"
#include "win16/gdi/system_brushes.h"
#include "win16/gdi/system_colours.h"
#include "win16/user.h"
#include "win16/user/far_pointer.h"
#include "win16/user/nonclient.h"
#include "win16/user/task_switch.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

// Bit 29 of a key message's lParam is set while Alt is held down.
constexpr LPARAM kAltDownBit = 1L << 29;

// The result tells the sender whether the background was erased; it is 0 when the class has no
// brush.
LRESULT EraseBackground(HWND hwnd, HDC hdc)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr || w->cls == nullptr || w->cls->background == 0)
        return 0;
    const RECT client = ClientArea(*w);
    FillRect(hdc, &client, w->cls->background);
    return 1;
}

LRESULT PaintNothing(HWND hwnd)
{
    PAINTSTRUCT ps;
    // The pair marks the window as painted. Without it the update region would remain and WM_PAINT
    // would keep coming.
    if (BeginPaint(hwnd, &ps) != 0)
        EndPaint(hwnd, &ps);
    return 0;
}

LRESULT StoreText(HWND hwnd, LPARAM token)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return FALSE;
    const char* text = FarPointerTo<const char>(token);
    // A null pointer stores an empty text.
    w->text = text != nullptr ? text : "";
    return TRUE;
}

LRESULT CopyText(HWND hwnd, WPARAM size, LPARAM token)
{
    const Window* w = WindowOf(hwnd);
    char* buffer = FarPointerTo<char>(token);
    if (w == nullptr || buffer == nullptr || size == 0)
        return 0;
    // The size includes the terminator: 5 with the text "Edit box" copies "Edit" and returns 4. A
    // size of 0 had to be refused above, as size - 1u would wrap to a huge count.
    const size_t count = std::min<size_t>(w->text.size(), size - 1u);
    std::memcpy(buffer, w->text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT TextLength(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    return w == nullptr ? 0 : static_cast<LRESULT>(w->text.size());
}

bool IsButtonDown(UINT mouse_message)
{
    return mouse_message == WM_LBUTTONDOWN || mouse_message == WM_RBUTTONDOWN || mouse_message == WM_MBUTTONDOWN;
}

LRESULT ChooseCursor(HWND hwnd, LPARAM lParam)
{
    const Window* w = WindowOf(hwnd);
    // The hit code is sign-extended because HTERROR is negative and would not match as an unsigned
    // word.
    const INT code = static_cast<INT>(static_cast<int16_t>(LOWORD(lParam)));
    if (code == HTERROR && IsButtonDown(HIWORD(lParam)))
        MessageBeep(0);
    // A class without a cursor leaves the pointer as it is over the client area, so the program
    // can set its own.
    if (w != nullptr && code == HTCLIENT && w->cls != nullptr && w->cls->cursor != 0)
        SetCursor(w->cls->cursor);
    // Over the frame, or over a window a modal dialog has disabled, the pointer is the arrow, so it
    // shows while a dialog is up whatever the window beneath hides.
    if (code != HTCLIENT)
        SetCursor(LoadCursor(0, IDC_ARROW));
    return FALSE;
}

LRESULT ControlColours(HDC hdc, WORD control_type)
{
    if (control_type == CTLCOLOR_SCROLLBAR) {
        // The track's own colour; the DC's colours stay plain black on white whatever the scheme.
        SetTextColor(hdc, RGB(0, 0, 0));
        SetBkColor(hdc, RGB(0xFF, 0xFF, 0xFF));
        return win16::gdi::SystemColourBrush(COLOR_SCROLLBAR);
    }
    // Two results are needed: the DC's colours serve the control's text, and the returned brush
    // fills behind it.
    SetTextColor(hdc, win16::gdi::SystemColour(COLOR_WINDOWTEXT));
    SetBkColor(hdc, win16::gdi::SystemColour(COLOR_WINDOW));
    return win16::gdi::SystemColourBrush(COLOR_WINDOW);
}

// The whole window counts as client area: a window with a frame of the platform's own tells the
// frame's parts apart in its client mouse messages (nonclient_input.h).
LRESULT HitTestWindow(HWND hwnd, LPARAM lParam)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return HTNOWHERE;
    // Screen coordinates can be negative, so each word is sign-extended: 0xFFF6 is -10, not 65526.
    const POINT pt{static_cast<INT>(static_cast<int16_t>(LOWORD(lParam))),
                   static_cast<INT>(static_cast<int16_t>(HIWORD(lParam)))};
    const RECT r = WindowScreenRect(*w);
    return PtInRect(&r, pt) ? HTCLIENT : HTNOWHERE;
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        // A zero answer would make the window's creation fail.
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system itself, so they are masked
        // off before comparing.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            SwitchWindow(hwnd, (wParam & 0xFFF0) == SC_PREVWINDOW);
            break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        // This message also arrives without Alt when no window has the focus; such keys are
        // ignored.
        if ((lParam & kAltDownBit) == 0)
            return 0;
        // Posted, not sent, so the window is not destroyed while its key message is still being
        // handled.
        if (wParam == VK_F4)
            PostMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (const WPARAM command = SwitchCommandOfKey(wParam, GetKeyState(VK_SHIFT) < 0))
            SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, command, 0);
        return 0;
    case WM_ERASEBKGND:
        return EraseBackground(hwnd, wParam);
    case WM_PAINT:
        return PaintNothing(hwnd);
    case WM_SETCURSOR:
        return ChooseCursor(hwnd, lParam);
    case WM_NCACTIVATE:
        ShowFrameActive(hwnd, wParam != 0);
        // TRUE lets the change of activation go ahead.
        return TRUE;
    case WM_NCPAINT:
        PaintFrame(hwnd);
        return 0;
    case WM_SETTEXT:
        return StoreText(hwnd, lParam);
    case WM_GETTEXT:
        return CopyText(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return TextLength(hwnd);
    case WM_CTLCOLOR:
        // The high word of lParam holds the type of control; the DC comes in wParam.
        return ControlColours(wParam, HIWORD(lParam));
    case WM_NCHITTEST:
        return HitTestWindow(hwnd, lParam);
    default:
        return 0;
    }
}
