/*
 * Gives the control procedures their common access to the window, its parent and the device
 * context. Colour requests and notifications go to the parent through SendMessage, so its code
 * runs before the call returns and may change or destroy the control. The DC classes select the
 * control's font on construction and put the old one back on destruction.
 */
#include "win16/user/controls/control_common.h"

#include "win16/user/far_pointer.h"

namespace win16::user::controls {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

RECT ClientRectOf(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

std::string WindowTextOf(HWND hwnd)
{
    // The extra byte is for the terminator and is cut off again: for "abc" the buffer holds 4,
    // GetWindowText returns 3 and the string ends with size 3.
    std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<INT>(text.size()))));
    return text;
}

POINT PointOf(LPARAM lParam)
{
    // The casts to int16_t keep the sign: with the mouse captured and 5 pixels left of the
    // control, the low word 0xFFFB becomes -5, not 65531.
    return {static_cast<INT>(static_cast<int16_t>(LOWORD(lParam))),
            static_cast<INT>(static_cast<int16_t>(HIWORD(lParam)))};
}

bool IsEnabled(HWND hwnd) { return IsWindowEnabled(hwnd) != FALSE; }

HBRUSH AskControlColour(HWND hwnd, HDC hdc, WORD control_type)
{
    const LPARAM lParam = MAKELONG(hwnd, control_type);
    const HWND parent = GetParent(hwnd);
    if (parent != 0) {
        const auto brush = static_cast<HBRUSH>(LOWORD(SendMessage(parent, WM_CTLCOLOR, hdc, lParam)));
        if (brush != 0)
            return brush;
    }
    return static_cast<HBRUSH>(LOWORD(DefWindowProc(hwnd, WM_CTLCOLOR, hdc, lParam)));
}

void NotifyParent(HWND hwnd, WORD code)
{
    const HWND parent = GetParent(hwnd);
    if (parent != 0)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELONG(hwnd, code));
}

LPCSTR TextOfToken(LPARAM token) { return FarPointerTo<const char>(token); }
LPSTR BufferOfToken(LPARAM token) { return FarPointerTo<char>(token); }

ControlDC::ControlDC(HWND hwnd, HFONT font) : hwnd_(hwnd), hdc_(GetDC(hwnd))
{
    if (hdc_ != 0 && font != 0)
        previous_font_ = SelectObject(hdc_, font);
}

ControlDC::~ControlDC()
{
    if (hdc_ == 0)
        return;
    if (previous_font_ != 0)
        SelectObject(hdc_, previous_font_);
    ReleaseDC(hwnd_, hdc_);
}

PaintDC::PaintDC(HWND hwnd, HFONT font) : hwnd_(hwnd)
{
    BeginPaint(hwnd, &ps_);
    if (ps_.hdc != 0 && font != 0)
        previous_font_ = SelectObject(ps_.hdc, font);
}

PaintDC::~PaintDC()
{
    if (ps_.hdc != 0 && previous_font_ != 0)
        SelectObject(ps_.hdc, previous_font_);
    // EndPaint runs even when hdc is 0, as each BeginPaint needs its match.
    EndPaint(hwnd_, &ps_);
}

void Redraw(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

LRESULT OnSetWindowText(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    Redraw(hwnd);
    return result;
}

}  // namespace win16::user::controls
