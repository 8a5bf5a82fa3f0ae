#pragma once
// System menus: the standard one every window with WS_SYSMENU shows, and a window's own copy, made
// by GetSystemMenu(hwnd, FALSE) so that its items can be greyed, and dropped again by
// GetSystemMenu(hwnd, TRUE).
#include <string>
#include <vector>

#include "win16/user.h"

namespace win16::user {

struct MenuItem {
    UINT id = 0;            // the system command; 0 for a separator
    std::string text;       // Windows-1252, with '&' before the mnemonic
    std::string shortcut;   // shown at the right, e.g. "Alt+F4"
    UINT state = MF_ENABLED;  // MF_GRAYED and MF_DISABLED bits

    bool IsSeparator() const { return id == 0; }
    bool IsEnabled() const { return (state & (MF_GRAYED | MF_DISABLED)) == 0; }
};

// The items the window's system menu shows now: its own copy, or the standard menu.
std::vector<MenuItem> SystemMenuItems(HWND hwnd);
// The state of the item with that command in the menu the window shows (MF_ENABLED when none).
UINT SystemMenuItemState(HWND hwnd, UINT command);

// Drops the window's copy; for a window that is being destroyed.
void ForgetSystemMenu(HWND hwnd);

size_t LiveMenuCount();
void ResetMenus();

}  // namespace win16::user
