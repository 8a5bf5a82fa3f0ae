#pragma once
// Dialog windows: the platform's dialog class, a dialog window made from a description or from a
// template with its controls, and the start every dialog goes through (WM_INITDIALOG, the focus,
// showing it).
#include <string>

#include "win16/resource_image.h"
#include "win16/user.h"
#include "win16/user/dialogs/dialog_units.h"

namespace win16::user {

inline constexpr char kDialogClassName[] = "#32770";

struct DialogWindowSpec {
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;  // WS_VISIBLE is left to StartDialog
    RECT client{};            // where the client area goes, on the screen
    std::string caption;      // Windows-1252
    HWND owner = 0;
    HINSTANCE instance = 0;
    HFONT font = 0;           // passes to the dialog, which deletes it; 0 for the system font
    DLGPROC proc = nullptr;
    int filter_code = MSGF_DIALOGBOX;
};

// The dialog window alone, hidden; 0 when it cannot be made (the font is deleted then).
HWND CreateDialogWindow(DialogWindowSpec spec);
// A child control of a dialog, with the dialog's font.
HWND CreateDialogControl(HWND dialog, LPCSTR class_name, LPCSTR text, DWORD style, const RECT& rect, WORD id);

// The dialog of a template with its controls, started; 0 when the template cannot be made into
// windows (the reason is told on stderr).
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog_template, HWND owner, DLGPROC proc);
// WM_INITDIALOG and its focus rule, then showing the dialog when visible is asked for.
void StartDialog(HWND dialog, bool visible);

void RegisterDialogClass();

}  // namespace win16::user
