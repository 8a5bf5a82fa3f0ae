#pragma once
// What an X key event means to the platform: the virtual key and the Windows-1252 character it types.
// Every key gets a virtual key, so none is lost on its way to the module.
#include <X11/Xlib.h>

#include "win16/types.h"

namespace win16::host {

// Keys Windows 3.x has no name for (media and other extra keys) all arrive as this one.
constexpr WORD kOtherVirtualKey = 0xFF;

struct TranslatedKey {
    WORD virtual_key = 0;
    BYTE character = 0;  // 0: types none
};

TranslatedKey TranslateKey(XKeyEvent& event);

// The virtual key of a key whose unshifted keysym is base and which typed typed (the keypad
// follows Num Lock through it).
WORD VirtualKeyOf(KeySym base, KeySym typed);

}  // namespace win16::host
