#pragma once
// What tests can see of the dialogs: which are running, their controls by id, the help viewer and
// the system menu's drop-down.
#include <optional>
#include <string>
#include <vector>

#include "win16/user.h"

namespace win16::user::testing {

// The modal dialogs and message boxes whose loops run, innermost first.
std::vector<HWND> OpenDialogs();
// The innermost one; 0 when none runs.
HWND InnermostDialog();

struct ControlView {
    HWND hwnd = 0;
    int id = 0;
    std::string class_name;  // as registered, e.g. "BUTTON"
    std::string text;        // Windows-1252
    int check = -1;          // BM_GETCHECK of a button; -1 for other controls
    bool enabled = false;
    bool visible = false;
    bool focused = false;
};

// A control of the innermost dialog; nothing when no dialog runs or it has no such control.
std::optional<ControlView> DialogControl(int id);
// The same for a given dialog.
std::optional<ControlView> ControlOf(HWND dialog, int id);
// Every control of a dialog, in template order.
std::vector<ControlView> ControlsOf(HWND dialog);
std::string WindowTextOf(HWND hwnd);

HWND HelpViewer();
// The drop-down of the system menu while it is up, else 0.
HWND SystemMenuDropDown();
// An item of the drop-down on the screen; empty when the menu is not up or lacks it.
RECT SystemMenuItem(UINT command);
size_t LiveDialogCount();
size_t LiveMenuCount();

}  // namespace win16::user::testing
