// The controls of a dialog by id.
#include <algorithm>

#include "win16/user/far_pointer.h"
#include "win16/user/window_tree.h"

using namespace win16::user;

HWND GetDlgItem(HWND hwndDlg, INT idControl)
{
    const Window* dialog = WindowOf(hwndDlg);
    if (dialog == nullptr)
        return 0;
    // Only direct children are searched, in list order, so the first of two with the same id wins.
    // The id is compared as a WORD: -1 finds a control stored as 0xFFFF.
    for (HWND child : dialog->children)
        if (const Window* w = WindowOf(child); w != nullptr && w->id == static_cast<WORD>(idControl))
            return child;
    return 0;
}

INT GetDlgCtrlID(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    // A child whose id is 0 gets the same answer as a bad handle.
    if (w == nullptr || !w->IsChild())
        return 0;
    return static_cast<INT>(w->id);
}

LRESULT SendDlgItemMessage(HWND hwndDlg, INT idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const HWND control = GetDlgItem(hwndDlg, idDlgItem);
    return control != 0 ? SendMessage(control, uMsg, wParam, lParam) : 0;
}

void SetDlgItemText(HWND hwndDlg, INT idControl, LPCSTR lpsz)
{
    // A missing control is passed over silently.
    if (const HWND control = GetDlgItem(hwndDlg, idControl))
        SetWindowText(control, lpsz != nullptr ? lpsz : "");
}

INT GetDlgItemText(HWND hwndDlg, INT idControl, LPSTR lpsz, INT cbMax)
{
    const HWND control = GetDlgItem(hwndDlg, idControl);
    // The caller's buffer becomes an empty string when there is no control, so it never keeps
    // stale text, provided it has room for the terminator.
    if (control == 0) {
        if (lpsz != nullptr && cbMax > 0)
            lpsz[0] = '\0';
        return 0;
    }
    return GetWindowText(control, lpsz, cbMax);
}
