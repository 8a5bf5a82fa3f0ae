#pragma once
// Where the parts of a message box go: the icon at the left, the word-wrapped text beside it, the
// buttons centred in a row below, the whole box centred on its owner or on the screen.
#include <string>
#include <vector>

#include "win16/user.h"
#include "win16/user/dialogs/dialog_units.h"

namespace win16::user {

inline constexpr DWORD kMessageBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

struct MessageBoxButton {
    WORD id = IDOK;
    const char* text = "";  // Windows-1252
};

// The buttons the style asks for, left to right.
std::vector<MessageBoxButton> MessageBoxButtons(UINT style);
// The platform icon the style asks for (IDI_x), or nullptr for none.
LPCSTR MessageBoxIcon(UINT style);
// The button that starts with the focus (MB_DEFBUTTON2, MB_DEFBUTTON3), an index into the buttons.
size_t MessageBoxDefaultButton(UINT style, size_t button_count);

struct MessageBoxLayout {
    RECT client{};  // on the screen, placed so that the whole window is centred
    RECT icon{};    // client coordinates; empty without an icon
    RECT text{};
    std::vector<RECT> buttons;
};

MessageBoxLayout LayOutMessageBox(const std::string& text, const std::string& caption, UINT style, HWND owner,
                                  const DialogBaseUnits& units);

}  // namespace win16::user
