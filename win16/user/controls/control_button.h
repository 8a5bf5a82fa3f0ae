#pragma once
// The BUTTON class: push buttons, the default push button, check boxes and group boxes.
#include "win16/user.h"

namespace win16::user::controls {

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void ForgetButtons();

}  // namespace win16::user::controls
