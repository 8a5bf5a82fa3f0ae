/*
 * Gives tests a read-only view of the running dialogs by copying window data into plain values.
 * OpenDialogs filters the running list, InnermostDialog takes its front, and DialogControl passes
 * that window on to ControlOf. The views are snapshots, so a test must ask again after it has sent
 * input.
 */
#include "win16/user/dialogs/dialog_testing.h"

#include "win16/core/ansi_case.h"
#include "win16/user/dialogs/dialog_state.h"
#include "win16/user/help/help_viewer.h"
#include "win16/user/system_menu.h"
#include "win16/user/system_menu_popup.h"
#include "win16/user/window_tree.h"

namespace win16::user::testing {

std::vector<HWND> OpenDialogs()
{
    std::vector<HWND> open;
    // A dialog's window can be gone while its loop is still unwinding, so dead handles are left
    // out.
    for (HWND hwnd : RunningDialogs())
        if (IsWindow(hwnd))
            open.push_back(hwnd);
    return open;
}

HWND InnermostDialog()
{
    const std::vector<HWND> open = OpenDialogs();
    return open.empty() ? 0 : open.front();
}

std::string WindowTextOf(HWND hwnd)
{
    // Longer texts are cut to 1023 characters plus the terminating zero.
    char buffer[1024] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

namespace {

ControlView ViewOf(const Window& w)
{
    const HWND control = w.handle;
    ControlView view;
    view.hwnd = control;
    // The id is read as signed, so the 0xFFFF of a message box's static controls shows as -1.
    view.id = static_cast<int16_t>(w.id);
    view.class_name = w.cls != nullptr ? w.cls->name : "";
    view.text = WindowTextOf(control);
    if (win16::EqualNoCase(view.class_name, "BUTTON"))
        view.check = static_cast<int>(SendMessage(control, BM_GETCHECK, 0, 0));
    view.enabled = IsWindowEnabled(control) != 0;
    view.visible = IsWindowVisible(control) != 0;
    view.focused = GetFocus() == control;
    return view;
}

}  // namespace

std::optional<ControlView> ControlOf(HWND dialog, int id)
{
    const Window* w = WindowOf(GetDlgItem(dialog, static_cast<INT>(id)));
    if (w == nullptr)
        return std::nullopt;
    return ViewOf(*w);
}

std::vector<ControlView> ControlsOf(HWND dialog)
{
    std::vector<ControlView> views;
    if (const Window* d = WindowOf(dialog))
        for (HWND child : d->children)
            if (const Window* w = WindowOf(child))
                views.push_back(ViewOf(*w));
    return views;
}

std::optional<ControlView> DialogControl(int id)
{
    const HWND dialog = InnermostDialog();
    if (dialog == 0)
        return std::nullopt;
    return ControlOf(dialog, id);
}

HWND HelpViewer() { return HelpViewerWindow(); }

HWND SystemMenuDropDown() { return SystemMenuPopup(); }

RECT SystemMenuItem(UINT command) { return SystemMenuItemRect(command); }

size_t LiveDialogCount() { return DialogCount(); }

// The qualified name is needed: a bare LiveMenuCount would find this function and call itself
// without end.
size_t LiveMenuCount() { return win16::user::LiveMenuCount(); }

}  // namespace win16::user::testing
