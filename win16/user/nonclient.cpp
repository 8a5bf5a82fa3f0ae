/*
 * Paints window frames through one replaceable painter and records whether each frame shows as
 * active. ShowFrameActive stores the flag and sends WM_NCPAINT; PaintFrame reads the flag when it
 * calls the painter.
 */
#include "win16/user/nonclient.h"

#include "win16/user.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

NonClientPainter& Painter()
{
    static NonClientPainter painter = nullptr;
    return painter;
}

}  // namespace

void SetNonClientPainter(NonClientPainter painter) { Painter() = painter; }

void PaintFrame(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr || Painter() == nullptr || !HasFrame(*w) || !IsShown(*w))
        return;
    const bool active = w->frame_active;
    const HDC hdc = GetWindowDC(hwnd);
    if (hdc == 0)
        return;
    Painter()(hwnd, hdc, active);
    ReleaseDC(hwnd, hdc);
}

void ShowFrameActive(HWND hwnd, bool active)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return;
    // Stored even for a hidden or frameless window, so that a later paint finds the current state.
    w->frame_active = active;
    if (HasFrame(*w) && IsShown(*w))
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

}  // namespace win16::user
