#pragma once
// What a key of the compositor's keymap is to the platform: its virtual key and the Windows-1252
// character it types, with the modifiers as the compositor reports them and dead keys and compose
// sequences from the locale's compose table. The keymap comes from the compositor and may change
// whenever a keyboard comes or goes; keys are never read as raw key codes.
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "win16/types.h"

namespace win16::host {

struct DecodedKey {
    WORD virtual_key = 0;
    BYTE character = 0;  // 0 for none, or one the code page lacks
};

class XkbKeys {
public:
    XkbKeys();
    ~XkbKeys();
    XkbKeys(const XkbKeys&) = delete;
    XkbKeys& operator=(const XkbKeys&) = delete;

    // A keymap in the XKB text format; false (the old one kept) when it cannot be read.
    bool UseKeymap(std::string_view text);
    bool HasKeymap() const { return state_ != nullptr; }
    void SetModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);

    // key is the compositor's key code (evdev). A press feeds the compose sequence: a dead key
    // types nothing yet, the key that ends the sequence types its result.
    DecodedKey Press(uint32_t key);
    WORD Release(uint32_t key) const;
    bool Repeats(uint32_t key) const;

private:
    WORD VirtualKeyOf(xkb_keycode_t code) const;
    BYTE Composed(xkb_keycode_t code, xkb_keysym_t typed);

    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    xkb_compose_table* compose_table_ = nullptr;
    xkb_compose_state* compose_ = nullptr;
};

}  // namespace win16::host
