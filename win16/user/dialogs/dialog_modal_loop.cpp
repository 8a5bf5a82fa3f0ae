/*
 * Shows a dialog from a module's resource template and blocks the caller in a nested message loop
 * until it has a result. DialogBox finds the template and creates the window, and RunModalDialog
 * pumps messages for it. EndDialog only records the result and a flag in the DialogState, which
 * the loop reads before each GetMessage, so the window still exists when EndDialog returns and the
 * loop destroys it afterwards.
 */
#include "win16/user/dialogs/dialog_modal_loop.h"

#include "win16/kernel/module.h"
#include "win16/user/dialogs/dialog_state.h"
#include "win16/user/dialogs/dialog_window.h"
#include "win16/user/hooks.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

// A platform dialog without a loop of its own (the help viewer) gets its keyboard interface from
// whichever loop runs.
HWND ModelessDialogOf(HWND hwnd)
{
    const HWND top = TopLevelOf(hwnd);
    if (DialogOf(top) == nullptr)
        return 0;
    // A dialog listed as running is not modeless, so its messages are dispatched plainly.
    for (HWND running : RunningDialogs())
        if (running == top)
            return 0;
    return top;
}

}  // namespace

INT RunModalDialog(HWND dialog, HWND owner)
{
    const RunningDialog running(dialog);
    const DialogState* d = DialogOf(dialog);
    if (d == nullptr)
        return -1;
    const int filter_code = d->filter_code;
    // An owner that was already disabled stays so afterwards, as when an outer dialog has disabled
    // it.
    const bool disable_owner = owner != 0 && IsWindowEnabled(owner);
    if (disable_owner)
        EnableWindow(owner, FALSE);

    INT result = 0;
    for (;;) {
        // The state is looked up anew each round because a dispatched message may have destroyed
        // the dialog; the result read last is then returned.
        d = DialogOf(dialog);
        if (d == nullptr)
            break;
        result = d->result;
        if (d->ended)
            break;
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The quit belongs to the loop outside.
            PostQuitMessage(static_cast<INT>(msg.wParam));
            break;
        }
        if (CallMessageFilter(&msg, filter_code))
            continue;
        if (IsDialogMessage(dialog, &msg))
            continue;
        if (const HWND other = ModelessDialogOf(msg.hwnd); other != 0 && IsDialogMessage(other, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    // The owner is enabled before the dialog is destroyed, since a disabled window cannot take
    // over the activation.
    if (disable_owner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

}  // namespace win16::user

using namespace win16::user;

INT DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc)
{
    const win16::ResourceEntry* entry = win16::kernel::FindResource(hinst, win16::ResourceType::Dialog, lpszDlgTemp);
    if (entry == nullptr || entry->data == nullptr)
        return -1;
    if (hwndOwner != 0 && !IsWindow(hwndOwner))
        return -1;
    const auto& dialog_template = *static_cast<const win16::DialogTemplate*>(entry->data);
    // The owner given may be a control; its top-level window is the one to disable.
    const HWND owner = hwndOwner != 0 ? TopLevelOf(hwndOwner) : 0;
    const HWND dialog = CreateDialogFromTemplate(hinst, dialog_template, owner, dlgprc);
    if (dialog == 0)
        return -1;
    return RunModalDialog(dialog, owner);
}

void EndDialog(HWND hwndDlg, INT nResult)
{
    if (DialogState* d = DialogOf(hwndDlg)) {
        d->result = nResult;
        d->ended = true;
        // Wakes the loop when the call came from outside the dialog's own messages.
        PostMessage(hwndDlg, WM_NULL, 0, 0);
    }
}
