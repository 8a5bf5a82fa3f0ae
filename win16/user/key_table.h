#pragma once
// Which keys (and mouse buttons, by their VK_ codes) are down, and the toggle each press flips.
#include <array>

#include "win16/types.h"

namespace win16::user {

// A press or release of one key: what an input message does to the key state.
struct KeyChange {
    WORD virtual_key = 0;
    bool down = false;

    bool operator==(const KeyChange&) const = default;
};

class KeyTable {
public:
    // A press flips the key's toggle unless the key was down already (auto-repeat).
    void Apply(KeyChange change);
    bool IsDown(WORD virtual_key) const { return (keys_[virtual_key & 0xFF] & kDown) != 0; }
    // As GetKeyState reports it: high bit down, low bit toggled.
    INT StateOf(WORD virtual_key) const;

private:
    static constexpr BYTE kDown = 0x80;
    static constexpr BYTE kToggled = 0x01;

    std::array<BYTE, 256> keys_{};
};

}  // namespace win16::user
