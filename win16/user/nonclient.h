#pragma once
// The frame around a window's client area. Its size comes from the window's class (the FrameInsetsFn
// given to RegisterPlatformClass) or the default rules of window_geometry.h; its look from the painter
// set here. The frame is painted with WM_NCPAINT, which DefWindowProc hands to the painter with a DC
// for the whole window (GetWindowDC).
#include "win16/types.h"

namespace win16::user {

// active: whether the frame shows the window as active (the last WM_NCACTIVATE it got).
using NonClientPainter = void (*)(HWND hwnd, HDC window_dc, bool active);
// nullptr (the default) paints no frame.
void SetNonClientPainter(NonClientPainter painter);

// What DefWindowProc does with WM_NCPAINT and WM_NCACTIVATE.
void PaintFrame(HWND hwnd);
void ShowFrameActive(HWND hwnd, bool active);

}  // namespace win16::user
