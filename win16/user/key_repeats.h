#pragma once
// Auto-repeat stays with the window its key went down in: while a key is held, its repeats do not
// reach another top-level window that took the focus meanwhile, so the key that opened a dialog
// does not type into it. The release, and the next press, go wherever the focus is.
#include "win16/types.h"

namespace win16::user {

// A key message was handed out (to msg.hwnd).
void KeyTaken(const MSG& msg);
// The key's release has reached the key state, whether a window took it or not.
void KeyCameUp(WORD virtual_key);
// Whether a key message taken now for hwnd repeats a key that went down in another top-level window.
bool IsStrayRepeat(const MSG& msg, HWND hwnd);
void ResetKeyRepeats();

}  // namespace win16::user
