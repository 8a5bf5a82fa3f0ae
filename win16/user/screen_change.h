#pragma once
// The display changed size while the module runs. Windows that covered the whole screen cover the
// new one (the saver's window follows a monitor change), and dialogs stay wholly on one monitor.
namespace win16::user {

void ScreenResized(int old_width, int old_height);
// The monitors changed: every top-level dialog is moved, if need be, onto one of them, also when
// one monitor or none is left.
void MonitorsChanged();

}  // namespace win16::user
