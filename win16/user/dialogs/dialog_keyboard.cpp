// IsDialogMessage: the keyboard interface of dialogs.
#include "win16/user/dialogs/dialog_navigation.h"
#include "win16/user/dialogs/dialog_state.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

// GetKeyState sets the top bit while the key is down, which makes the result negative.
bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

HWND FocusIn(HWND dialog)
{
    const HWND focus = GetFocus();
    // Focus on the dialog itself or outside it counts as none, so callers see either a control
    // inside the dialog or 0.
    return focus != dialog && IsWithin(focus, dialog) ? focus : 0;
}

void MoveByTab(HWND dialog, HWND focus)
{
    // With no focus, Tab lands on the first usable tab stop and Shift+Tab on the last.
    if (const HWND next = NextTabStop(dialog, focus, ShiftDown()))
        FocusControl(dialog, next, true);
}

void MoveInGroup(HWND dialog, HWND focus, bool backwards)
{
    // Without a focused control there is no group to move in, so an arrow acts as Tab; Shift, not
    // the arrow, then gives the direction.
    if (focus == 0) {
        MoveByTab(dialog, 0);
        return;
    }
    const HWND next = NextInGroup(dialog, focus, backwards);
    // NextInGroup answers with the focus itself when no other control qualifies; moving there
    // again would only reselect its text.
    if (next != 0 && next != focus)
        FocusControl(dialog, next, true);
}

// Enter: a focused push button presses itself; otherwise the default button does, unless disabled.
void PressDefault(HWND dialog, HWND focus)
{
    HWND button = 0;
    WORD id = 0;
    if (focus != 0 && IsPushButton(focus)) {
        button = focus;
        id = static_cast<WORD>(GetDlgCtrlID(focus));
    } else {
        id = DefaultButtonId(dialog);
        button = GetDlgItem(dialog, static_cast<INT>(static_cast<int16_t>(id)));
    }
    // Only a disabled button stops the command. When no control has the id, the command still goes
    // out with button 0, so a dialog without an OK button can still receive IDOK.
    if (button != 0 && !IsWindowEnabled(button))
        return;
    SendButtonCommand(dialog, button, id);
}

void PressCancel(HWND dialog)
{
    const HWND button = GetDlgItem(dialog, IDCANCEL);
    if (button != 0 && !IsWindowEnabled(button))
        return;
    SendButtonCommand(dialog, button, IDCANCEL);
}

bool Mnemonic(HWND dialog, char letter)
{
    const HWND control = FindMnemonic(dialog, letter);
    if (control == 0)
        return false;
    ActivateMnemonic(dialog, control);
    return true;
}

// True when the dialog manager took the message itself.
bool HandleKeyboard(HWND dialog, const MSG& msg)
{
    const HWND focus = FocusIn(dialog);
    switch (msg.message) {
    case WM_KEYDOWN: {
        const UINT code = focus != 0 ? DialogCodeOf(focus, &msg) : 0;
        // This comes before the keys are sorted out, so a control that wants the message gets even
        // Enter and Escape.
        if ((code & DLGC_WANTMESSAGE) != 0)
            return false;
        switch (msg.wParam) {
        case VK_TAB:
            if ((code & DLGC_WANTTAB) != 0)
                return false;
            MoveByTab(dialog, focus);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if ((code & DLGC_WANTARROWS) != 0)
                return false;
            MoveInGroup(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
            return true;
        case VK_RETURN:
            PressDefault(dialog, focus);
            return true;
        case VK_ESCAPE:
            PressCancel(dialog);
            return true;
        }
        // Other keys are translated and dispatched by IsDialogMessage; a letter then comes back as
        // WM_CHAR and is tried as a mnemonic.
        return false;
    }
    case WM_CHAR: {
        const UINT code = focus != 0 ? DialogCodeOf(focus, &msg) : 0;
        if ((code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) != 0)
            return false;
        return Mnemonic(dialog, static_cast<char>(msg.wParam));
    }
    // The focused control is not asked here, so Alt with a letter works even from an edit that
    // wants plain characters.
    case WM_SYSCHAR:
        return Mnemonic(dialog, static_cast<char>(msg.wParam));
    case WM_SYSKEYDOWN:
        switch (msg.wParam) {
        case VK_SPACE:
            SendMessage(dialog, WM_SYSCOMMAND, SC_KEYMENU, ' ');
            return true;
        case VK_F4:
            SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

BOOL IsDialogMessage(HWND hwndDlg, LPMSG lpmsg)
{
    if (lpmsg == nullptr || !IsWindow(hwndDlg) || !IsWithin(lpmsg->hwnd, hwndDlg))
        return FALSE;
    // What the dialog manager leaves is dispatched here, so after TRUE the caller must not
    // dispatch the message again.
    if (!HandleKeyboard(hwndDlg, *lpmsg)) {
        TranslateMessage(lpmsg);
        DispatchMessage(lpmsg);
    }
    // Any message may have moved the focus, a mouse click for instance, so it is checked after
    // dispatched ones too.
    TrackFocus(hwndDlg);
    return TRUE;
}
