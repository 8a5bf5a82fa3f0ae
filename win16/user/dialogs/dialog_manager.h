#pragma once
// The dialog manager's part of resetting USER: every dialog, menu and help window forgotten, and
// the platform's dialog, menu and standard control classes registered.
namespace win16::user {

void ResetDialogManager();

}  // namespace win16::user
