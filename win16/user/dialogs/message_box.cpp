// MessageBox: a small modal dialog made on the spot, with its own message-filter code.
#include <string>

#include "win16/user/dialogs/dialog_modal_loop.h"
#include "win16/user/dialogs/dialog_navigation.h"
#include "win16/user/dialogs/dialog_state.h"
#include "win16/user/dialogs/dialog_window.h"
#include "win16/user/dialogs/message_box_layout.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

constexpr WORD kStaticId = 0xFFFF;

// An OK and Cancel box passes this test as well, so both callers first make sure that there is no
// Cancel button.
bool OnlyOk(HWND box) { return GetDlgItem(box, IDOK) != 0 && GetDlgItem(box, IDNO) == 0 && GetDlgItem(box, IDRETRY) == 0; }

BOOL MessageBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        // The focus goes straight to the default button, and FALSE keeps StartDialog from moving
        // it to the first tab stop. A Yes/No box with MB_DEFBUTTON2 thus starts on No.
        if (const DialogState* d = DialogOf(hwnd))
            FocusControl(hwnd, GetDlgItem(hwnd, static_cast<INT>(d->default_id)), false);
        return FALSE;
    case WM_COMMAND:
        // Escape and Close answer Cancel; a box with only OK takes them as OK.
        if (wParam == IDCANCEL && GetDlgItem(hwnd, IDCANCEL) == 0) {
            if (OnlyOk(hwnd))
                EndDialog(hwnd, IDOK);
        } else if (GetDlgItem(hwnd, static_cast<INT>(static_cast<int16_t>(wParam))) != 0) {
            EndDialog(hwnd, static_cast<INT>(wParam));
        }
        return TRUE;
    case WM_CTLCOLOR: {
        // The owner colours its message boxes.
        const HWND owner = GetWindowWord(hwnd, GWW_HWNDPARENT);
        if (owner == 0)
            return FALSE;
        // The box's own background is announced as CTLCOLOR_MSGBOX, so the owner can tell it from
        // an ordinary dialog. Other control types pass unchanged.
        const WORD type = HIWORD(lParam) == CTLCOLOR_DLG ? static_cast<WORD>(CTLCOLOR_MSGBOX) : HIWORD(lParam);
        return static_cast<BOOL>(SendMessage(owner, WM_CTLCOLOR, wParam, MAKELONG(LOWORD(lParam), type)));
    }
    }
    return FALSE;
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

INT MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle)
{
    // A child window is replaced by its top-level window. An invalid handle leaves the box without
    // an owner instead of failing the call.
    const HWND owner = IsWindow(hwndParent) ? TopLevelOf(hwndParent) : 0;
    const std::string text = lpszText != nullptr ? lpszText : "";
    const std::string caption = lpszTitle != nullptr ? lpszTitle : "Fehler";
    // Font 0 stands for the system font here and in the spec, so the box is measured in the font
    // it is drawn with.
    const DialogBaseUnits units = BaseUnitsOf(0);
    const MessageBoxLayout layout = LayOutMessageBox(text, caption, fuStyle, owner, units);
    const std::vector<MessageBoxButton> buttons = MessageBoxButtons(fuStyle);

    DialogWindowSpec spec;
    spec.style = kMessageBoxStyle;
    spec.client = layout.client;
    spec.caption = caption;
    spec.owner = owner;
    spec.instance = owner != 0 ? static_cast<HINSTANCE>(GetWindowWord(owner, GWW_HINSTANCE)) : 0;
    spec.proc = MessageBoxProc;
    spec.filter_code = MSGF_MESSAGEBOX;
    const HWND box = CreateDialogWindow(std::move(spec));
    if (box == 0)
        return 0;

    if (const LPCSTR icon = MessageBoxIcon(fuStyle)) {
        if (const HWND control = CreateDialogControl(box, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, layout.icon, kStaticId))
            SendMessage(control, STM_SETICON, LoadIcon(0, icon), 0);
    }
    CreateDialogControl(box, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX,
                        layout.text, kStaticId);
    const size_t default_index = MessageBoxDefaultButton(fuStyle, buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == default_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (i == 0)
            style |= WS_GROUP;
        // The rectangles match the buttons by index, because the layout gets its list from
        // MessageBoxButtons with the same style. A missing button would leave a choice out, so the
        // whole box is given up and 0 returned.
        if (CreateDialogControl(box, "BUTTON", buttons[i].text, style, layout.buttons[i], buttons[i].id) == 0) {
            DestroyWindow(box);
            return 0;
        }
    }
    // Must come before StartDialog, since MessageBoxProc reads the id during WM_INITDIALOG.
    DialogOf(box)->default_id = buttons[default_index].id;
    // Close is greyed for the boxes in which MessageBoxProc ignores IDCANCEL: Yes/No and
    // Abort/Retry/Ignore. The two tests have to stay alike.
    if (GetDlgItem(box, IDCANCEL) == 0 && !OnlyOk(box))
        EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    StartDialog(box, true);
    return RunModalDialog(box, owner);
}
