#pragma once
// The EDIT class, single-line: typing, Backspace and Delete, caret movement and selection by
// keyboard and mouse, the password style, the text limit and the change notifications.
#include <string_view>

#include "win16/user.h"

namespace win16::user::controls {

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void ForgetEdits();

namespace testing {
// What the edit holds, zeroed tail included; empty for a window that is not an edit.
std::string_view EditStorage(HWND hwnd);
}  // namespace testing

}  // namespace win16::user::controls
