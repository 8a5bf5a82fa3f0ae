#pragma once
// What an X key event means to the platform: the virtual key and the Windows-1252 character it types.
#include <X11/Xlib.h>

#include "win16/types.h"

namespace win16::host {

struct TranslatedKey {
    WORD virtual_key = 0;  // 0: a key the platform has no virtual key for
    BYTE character = 0;    // 0: types none
};

TranslatedKey TranslateKey(XKeyEvent& event);

}  // namespace win16::host
