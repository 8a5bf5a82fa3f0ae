/*
 * Updates and reads one state byte per key, indexed by the low byte of the key code.
 */
#include "win16/user/key_table.h"

namespace win16::user {

void KeyTable::Apply(KeyChange change)
{
    BYTE& key = keys_[change.virtual_key & 0xFF];
    if (change.down) {
        // From 0x00 a press gives 0x81 and a repeat leaves it; release gives 0x01, and the next
        // press 0x80.
        if ((key & kDown) == 0)
            key ^= kToggled;
        key |= kDown;
    } else {
        key &= static_cast<BYTE>(~kDown);
    }
}

INT KeyTable::StateOf(WORD virtual_key) const
{
    const BYTE key = keys_[virtual_key & 0xFF];
    return static_cast<INT>(((key & kDown) != 0 ? 0x8000 : 0) | (key & kToggled));
}

}  // namespace win16::user
