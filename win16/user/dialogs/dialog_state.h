#pragma once
// What the dialog manager keeps for each dialog window: its procedure, its font, the default button, the control that had the focus, and how the dialog ends.
#include <vector>

#include "win16/user.h"

namespace win16::user {

struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = 0;           // the template's font, deleted with the dialog; 0 for the system font
    WORD default_id = IDOK;
    HWND saved_focus = 0;     // the control to give the focus back to on reactivation
    HWND last_focus = 0;      // the focus as last seen, to notice moves made by clicks
    int filter_code = MSGF_DIALOGBOX;
    bool ended = false;
    INT result = 0;
};

DialogState* DialogOf(HWND hwnd);
// Called at the dialog window's WM_NCCREATE and WM_NCDESTROY.
void AttachDialog(HWND hwnd, DialogState state);
void DetachDialog(HWND hwnd);

// The modal dialogs and message boxes whose loops run now, innermost first.
const std::vector<HWND>& RunningDialogs();
// Marks a dialog's loop as running for as long as the scope lasts.
class RunningDialog {
public:
    explicit RunningDialog(HWND hwnd);
    ~RunningDialog();
    RunningDialog(const RunningDialog&) = delete;
    RunningDialog& operator=(const RunningDialog&) = delete;

private:
    HWND hwnd_;
};

size_t DialogCount();
void ResetDialogStates();

}  // namespace win16::user
