#pragma once
// The standard control classes of the platform: BUTTON, STATIC, EDIT and SCROLLBAR.

namespace win16::user {

// Registers the four classes as platform classes, usable from every instance, and forgets every
// control state of an earlier run. Called when USER is reset.
void RegisterStandardControls();

}  // namespace win16::user
