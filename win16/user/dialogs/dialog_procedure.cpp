// DefDlgProc: the dialog procedure first, then the platform's default handling of dialogs.
#include "win16/user/dialogs/dialog_navigation.h"
#include "win16/user/dialogs/dialog_state.h"
#include "win16/user/nonclient_input.h"
#include "win16/user/rect_list.h"
#include "win16/user/system_menu.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

HBRUSH FaceBrush(HWND hwnd, HDC hdc)
{
    return static_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLOR, hdc, MAKELONG(hwnd, CTLCOLOR_DLG)));
}

// A frame only (a group box, or a static frame of the same kind number).
bool IsFrameOnly(HWND control)
{
    return (static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & 0x0F) == BS_GROUPBOX &&
           (DialogCodeOf(control) & DLGC_STATIC) != 0;
}

// The face around the controls. A control paints all of itself, and one that has already painted
// (a button showing its focus, say) must not be covered again; a group box is only a frame, so the
// face shows through it.
LRESULT EraseFace(HWND hwnd, HDC hdc)
{
    const HBRUSH brush = FaceBrush(hwnd, hdc);
    if (brush == 0)
        return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    RectList face{client};
    for (HWND control : DialogControls(hwnd)) {
        if (!IsWindowVisible(control) || IsFrameOnly(control))
            continue;
        RECT r;
        GetWindowRect(control, &r);
        POINT tl{r.left, r.top};
        POINT br{r.right, r.bottom};
        ScreenToClient(hwnd, &tl);
        ScreenToClient(hwnd, &br);
        face = Subtract(face, RECT{tl.x, tl.y, br.x, br.y});
    }
    for (const RECT& part : face)
        FillRect(hdc, &part, brush);
    return 1;
}

bool CloseIsGreyed(HWND hwnd) { return (SystemMenuItemState(hwnd, SC_CLOSE) & (MF_GRAYED | MF_DISABLED)) != 0; }

void CancelByClose(HWND hwnd)
{
    if (CloseIsGreyed(hwnd))
        return;
    const HWND cancel = GetDlgItem(hwnd, IDCANCEL);
    if (cancel != 0 && !IsWindowEnabled(cancel))
        return;
    PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
}

void SetDefaultId(HWND hwnd, DialogState& d, WORD id)
{
    const WORD old_id = d.default_id;
    d.default_id = id;
    const HWND focus = GetFocus();
    const bool focus_is_push = IsWithin(focus, hwnd) && focus != hwnd && IsPushButton(focus);
    if (const HWND old_button = GetDlgItem(hwnd, old_id); old_id != id && old_button != 0 && IsPushButton(old_button) &&
                                                          !(focus_is_push && focus == old_button))
        SendMessage(old_button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (const HWND new_button = GetDlgItem(hwnd, id); new_button != 0 && IsPushButton(new_button) &&
                                                      !(focus_is_push && focus != new_button))
        SendMessage(new_button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void NextControl(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(lParam) != 0) {
        if (IsWithin(wParam, hwnd) && wParam != hwnd)
            FocusControl(hwnd, wParam, true);
        return;
    }
    HWND focus = GetFocus();
    if (!IsWithin(focus, hwnd) || focus == hwnd)
        focus = 0;
    if (const HWND next = NextTabStop(hwnd, focus, wParam != 0))
        FocusControl(hwnd, next, true);
}

// Where the focus goes when the dialog itself is given it: back to the control that had it last, or
// to the first tab stop.
void ForwardFocus(HWND hwnd, DialogState& d)
{
    if (d.saved_focus != 0 && IsWithin(d.saved_focus, hwnd) && d.saved_focus != hwnd && IsUsableControl(d.saved_focus)) {
        FocusControl(hwnd, d.saved_focus, false);
        return;
    }
    if (const HWND first = FirstTabStop(hwnd))
        FocusControl(hwnd, first, true);
}

void PaintFace(HWND hwnd)
{
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
}

LRESULT DefaultHandling(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogState* d = DialogOf(hwnd);
    if (d == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_ERASEBKGND:
        return EraseFace(hwnd, wParam);
    case WM_PAINT:
        PaintFace(hwnd);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (IsWithin(focus, hwnd) && focus != hwnd)
                d->saved_focus = focus;
        } else if (d->saved_focus != 0) {
            ForwardFocus(hwnd, *d);
        }
        return 0;
    case WM_SETFOCUS:
        ForwardFocus(hwnd, *d);
        return 0;
    case WM_CLOSE:
        CancelByClose(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        if (HandleFrameCommand(hwnd, wParam, lParam))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        if (HandleFrameMouse(hwnd, msg, lParam))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETTEXT: {
        // The caption shows the new text at once.
        const LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        return result;
    }
    case WM_GETFONT:
        return d->font;
    case DM_GETDEFID:
        return MAKELONG(d->default_id, DC_HASDEFID);
    case DM_SETDEFID:
        SetDefaultId(hwnd, *d, wParam);
        return TRUE;
    case WM_NEXTDLGCTL:
        NextControl(hwnd, wParam, lParam);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

LRESULT DefDlgProc(HWND hwndDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const DialogState* d = DialogOf(hwndDlg);
    if (d == nullptr)
        return DefWindowProc(hwndDlg, msg, wParam, lParam);
    const DLGPROC proc = d->proc;
    const BOOL answer = proc != nullptr ? proc(hwndDlg, msg, wParam, lParam) : FALSE;
    d = DialogOf(hwndDlg);
    if (d == nullptr)
        return answer;

    switch (msg) {
    case WM_INITDIALOG:
        return answer;
    case WM_CTLCOLOR:
        // The procedure's answer is a brush; 0 asks for the system colours.
        if (answer != 0)
            return static_cast<WORD>(answer);
        return DefWindowProc(hwndDlg, msg, wParam, lParam);
    case WM_NCACTIVATE:
        // A dialog that holds on to the activation stays active, until it has been ended.
        if (wParam == 0 && answer != 0 && !d->ended)
            return FALSE;
        return DefaultHandling(hwndDlg, msg, wParam, lParam);
    }
    if (answer != 0)
        return answer;
    return DefaultHandling(hwndDlg, msg, wParam, lParam);
}
