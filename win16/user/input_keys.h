#pragma once
// The lParam of key messages: repeat count 1 in the low word, the character the key types where the
// platform keeps the scan code (bits 16 to 23: here the keyboard is known by what it types), bit 29
// with Alt down, bit 30 for a key that was down, bit 31 for a release.
#include "win16/types.h"

namespace win16::user {

LPARAM KeyData(BYTE character, bool alt_down, bool was_down, bool release);
BYTE CharacterOfKeyData(LPARAM data);
// Bit 30: the key was down already, so the message is a repeat.
bool KeyWasDown(LPARAM data);

}  // namespace win16::user
