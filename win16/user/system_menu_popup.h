#pragma once
// The drop-down of a system menu: shown under the system-menu box, with its own loop (message-filter
// code MSGF_MENU) until an item is chosen or the menu is dismissed.
#include "win16/user.h"

namespace win16::user {

// Runs the window's system menu; a chosen item that is not greyed becomes WM_SYSCOMMAND to it.
void TrackSystemMenu(HWND hwnd);
// The menu's window while it is up; 0 otherwise.
HWND SystemMenuPopup();
// Where the item with that command is on the screen while the menu is up; empty otherwise.
RECT SystemMenuItemRect(UINT command);

void RegisterSystemMenuClass();

}  // namespace win16::user
