#pragma once
// The nested message loop of a modal dialog or message box.
#include "win16/user.h"

namespace win16::user {

// Runs the dialog's loop with its owner disabled until EndDialog; then enables the owner again,
// destroys the dialog and returns the result given to EndDialog. Each message goes to the
// message-filter hook with the dialog's code (MSGF_DIALOGBOX, MSGF_MESSAGEBOX) first.
INT RunModalDialog(HWND dialog, HWND owner);

}  // namespace win16::user
