#pragma once
// Key names of the input script ("Enter", "Ctrl+C", "Alt+F4") and the characters keys type.
#include <optional>
#include <string_view>

#include "win16/types.h"

namespace win16::host {

struct KeyStroke {
    WORD virtual_key = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool operator==(const KeyStroke&) const = default;
};

// Case-insensitive; modifiers come as "Shift+", "Ctrl+" and "Alt+" prefixes in any order, each at
// most once. Nothing when the name is unknown.
std::optional<KeyStroke> ParseKeyName(std::string_view name);

// The Windows-1252 character the stroke types on a US layout, 0 when it types none.
BYTE CharacterOfKey(const KeyStroke& stroke);

// The stroke that types a Windows-1252 character. Characters without a key of their own on the
// layout (accented letters, the euro sign) come as a press of no virtual key carrying the
// character, as the platform's composed input does. Nothing for control characters other than tab.
std::optional<KeyStroke> KeyForCharacter(BYTE character);

}  // namespace win16::host
