// Every key, from X or from xkbcommon, reaches the module as a virtual key: modifiers, lock keys,
// the keypad by Num Lock, the extra function keys, and keys the platform has no name for.
#include <gtest/gtest.h>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <cstdint>

#include "win16.h"
#include "win16/host/keysyms/keysym_keys.h"

namespace win16::host {
namespace {

struct KeyCase {
    const char* name;
    uint32_t base;
    uint32_t typed;
    WORD virtual_key;
};

const KeyCase kKeys[] = {
    {"Shift", XK_Shift_L, XK_Shift_L, VK_SHIFT},
    {"right Control", XK_Control_R, XK_Control_R, VK_CONTROL},
    {"AltGr", XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, VK_MENU},
    {"Caps Lock", XK_Caps_Lock, XK_Caps_Lock, VK_CAPITAL},
    {"Num Lock", XK_Num_Lock, XK_Num_Lock, VK_NUMLOCK},
    {"Scroll Lock", XK_Scroll_Lock, XK_Scroll_Lock, VK_SCROLL},
    {"Pause", XK_Pause, XK_Pause, VK_PAUSE},
    {"Print", XK_Print, XK_Print, VK_SNAPSHOT},
    {"left Windows key", XK_Super_L, XK_Super_L, 0x5B},
    {"right Windows key", XK_Super_R, XK_Super_R, 0x5C},
    {"menu key", XK_Menu, XK_Menu, 0x5D},
    {"F13", XK_F13, XK_F13, VK_F13},
    {"F24", XK_F24, XK_F24, VK_F24},
    {"keypad 7 with Num Lock", XK_KP_Home, XK_KP_7, VK_NUMPAD7},
    {"keypad 7 without Num Lock", XK_KP_Home, XK_KP_Home, VK_HOME},
    {"keypad plus", XK_KP_Add, XK_KP_Add, VK_ADD},
    {"keypad Enter", XK_KP_Enter, XK_KP_Enter, VK_RETURN},
    {"Shift+1 is still the 1 key", XK_1, XK_exclam, '1'},
    {"a letter", XK_q, XK_Q, 'Q'},
    {"volume up", XF86XK_AudioRaiseVolume, XF86XK_AudioRaiseVolume, kOtherVirtualKey},
    {"play", XF86XK_AudioPlay, XF86XK_AudioPlay, kOtherVirtualKey},
    {"a key without a keysym", 0, 0, kOtherVirtualKey},
};

TEST(KeysymKeys, EveryKeyHasAVirtualKey)
{
    for (const KeyCase& key : kKeys)
        EXPECT_EQ(VirtualKeyOf(key.base, key.typed), key.virtual_key) << key.name;
}

}  // namespace
}  // namespace win16::host
