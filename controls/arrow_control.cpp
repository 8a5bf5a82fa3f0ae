/*
 * Registers the window class of the arrow control, paints it and hands its mouse messages to the
 * tracking functions. RegisterArrowControl has to succeed before a window of the class can be
 * created. A press starts tracking, cursor moves update it, and a release, a cancelled mode or the
 * window's destruction can end it.
 */
#include "controls/arrow_control.h"

static const POINT aptUpArrow[3] = {{7, 1}, {3, 5}, {11, 5}};
// The up arrow mirrored about row 7: each y becomes 14 - y, so the tip goes from 1 to 13.
static const POINT aptDownArrow[3] = {{7, 13}, {3, 9}, {11, 9}};

BOOL RegisterArrowControl(HINSTANCE hInstance)
{
    WNDCLASS wc;

    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ARROWCONTROLPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = ARROW_CLASS_NAME;
    return RegisterClass(&wc) != 0;
}

static void PaintArrows(HWND hwnd)
{
    PAINTSTRUCT ps;
    RECT rc;
    HDC hdc;
    HBRUSH hbrFace;
    HBRUSH hbrText;
    HBRUSH hbrOld;
    HPEN hpenOutline;
    HPEN hpenOld;
    COLORREF crText;

    hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rc);
    hbrFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (hbrFace != 0) {
        FillRect(hdc, &rc, hbrFace);
        DeleteObject(hbrFace);
    }

    crText = GetSysColor(COLOR_BTNTEXT);
    hbrText = CreateSolidBrush(crText);
    hbrOld = (HBRUSH)SelectObject(hdc, hbrText);
    SetTextColor(hdc, crText);

    SetMapMode(hdc, MM_ANISOTROPIC);
    SetViewportOrg(hdc, rc.left, rc.top);
    SetViewportExt(hdc, (INT)(rc.right - rc.left), (INT)(rc.bottom - rc.top));
    // The grid spans the client area on both axes: at 30 x 45 pixels a unit is 2 wide and 3 high,
    // and the up arrow's tip (7, 1) lands on (14, 3).
    SetWindowOrg(hdc, 0, 0);
    SetWindowExt(hdc, ARROW_GRID, ARROW_GRID);

    /* The default pen is one pixel wide however far the grid is stretched. */
    MoveTo(hdc, 0, ARROW_DIVIDER_Y);
    LineTo(hdc, ARROW_GRID, ARROW_DIVIDER_Y);

    /* One grid unit wide: the outline thickens with the control. */
    hpenOutline = CreatePen(PS_SOLID, 1, crText);
    hpenOld = (HPEN)SelectObject(hdc, hpenOutline);
    Polygon(hdc, aptUpArrow, 3);
    Polygon(hdc, aptDownArrow, 3);

    // The pen and brush have to be out of the DC before they are deleted.
    SelectObject(hdc, hpenOld);
    SelectObject(hdc, hbrOld);
    DeleteObject(hpenOutline);
    DeleteObject(hbrText);
    EndPaint(hwnd, &ps);
}

LRESULT ARROWCONTROLPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        PaintArrows(hwnd);
        return 0;

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return PressArrow(hwnd, msg, wParam);

    case WM_MOUSEMOVE:
        FollowArrowCursor(hwnd);
        return 0;

    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        ReleaseArrow(msg);
        return 0;

    // The window lives on here, so an inverted half is put back and a due SB_ENDSCROLL is sent.
    case WM_CANCELMODE:
        AbandonArrowTracking(hwnd, FALSE);
        break;

    case WM_DESTROY:
        AbandonArrowTracking(hwnd, TRUE);
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
