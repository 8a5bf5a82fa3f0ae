/*
 * Turns the keysyms of a key press into the platform's virtual key. VirtualKeyOf first settles
 * which of the two keysyms counts, then computes letters and digits by offset, looks the rest up
 * in a table, and falls back to one shared code. Nothing is kept between calls, so the result
 * depends on the two arguments alone.
 */
#include "win16/host/keysyms/keysym_keys.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <utility>

#include "win16.h"

namespace win16::host {

namespace {

// Windows 3.x knew no Windows or menu keys; they take the codes later versions gave them.
constexpr WORD kLeftWindowsKey = 0x5B;
constexpr WORD kRightWindowsKey = 0x5C;
constexpr WORD kApplicationKey = 0x5D;

// Several keysyms may share a virtual key, as both Shift keys do, but of two entries for one
// keysym only the first would be used. The size is written out and must grow with the list: too
// small does not compile, and too large adds pairs of zeros, which read as no key.
constexpr std::array<std::pair<uint32_t, WORD>, 104> kNamedKeys{{
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Clear, VK_CLEAR},
    {XK_Return, VK_RETURN},
    {XK_Pause, VK_PAUSE},
    {XK_Break, VK_PAUSE},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Sys_Req, VK_SNAPSHOT},
    {XK_Escape, VK_ESCAPE},
    {XK_Delete, VK_DELETE},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Begin, VK_CLEAR},
    {XK_Select, VK_SELECT},
    {XK_Print, VK_SNAPSHOT},
    {XK_Execute, VK_EXECUTE},
    {XK_Insert, VK_INSERT},
    {XK_Menu, kApplicationKey},
    {XK_Help, VK_HELP},
    {XK_Cancel, VK_CANCEL},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_KP_Space, VK_SPACE},
    {XK_KP_Tab, VK_TAB},
    {XK_KP_Enter, VK_RETURN},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Separator, VK_SEPARATOR},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_KP_Equal, 0xBB},
    {XK_F1, VK_F1},
    {XK_F2, VK_F2},
    {XK_F3, VK_F3},
    {XK_F4, VK_F4},
    {XK_F5, VK_F5},
    {XK_F6, VK_F6},
    {XK_F7, VK_F7},
    {XK_F8, VK_F8},
    {XK_F9, VK_F9},
    {XK_F10, VK_F10},
    {XK_F11, VK_F11},
    {XK_F12, VK_F12},
    {XK_F13, VK_F13},
    {XK_F14, VK_F14},
    {XK_F15, VK_F15},
    {XK_F16, VK_F16},
    {XK_F17, VK_F17},
    {XK_F18, VK_F18},
    {XK_F19, VK_F19},
    {XK_F20, VK_F20},
    {XK_F21, VK_F21},
    {XK_F22, VK_F22},
    {XK_F23, VK_F23},
    {XK_F24, VK_F24},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Shift_Lock, VK_CAPITAL},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_ISO_Level3_Shift, VK_MENU},
    {XK_Mode_switch, VK_MENU},
    {XK_Super_L, kLeftWindowsKey},
    {XK_Super_R, kRightWindowsKey},
    {XK_Hyper_L, kLeftWindowsKey},
    {XK_Hyper_R, kRightWindowsKey},
    {XK_space, VK_SPACE},
    // The punctuation keys of a US layout, with the codes the platform's keyboard drivers gave them.
    {XK_semicolon, 0xBA},
    {XK_equal, 0xBB},
    {XK_comma, 0xBC},
    {XK_minus, 0xBD},
    {XK_period, 0xBE},
    {XK_slash, 0xBF},
    {XK_grave, 0xC0},
    {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD},
    {XK_apostrophe, 0xDE},
    {XK_less, 0xE2},
    {XK_KP_F1, VK_F1},
    {XK_KP_F2, VK_F2},
}};

// The range spans the keypad's digits, operators and navigation keys. It ends at XK_KP_Equal, just
// below XK_F1, so the ordinary function keys stay outside.
bool IsKeypad(uint32_t keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_Equal; }

// Returns 0 for a keysym that is not listed, so no entry may use 0 as its virtual key.
WORD NamedKey(uint32_t keysym)
{
    const auto it = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                                 [keysym](const auto& entry) { return entry.first == keysym; });
    return it != kNamedKeys.end() ? it->second : 0;
}

}  // namespace

// The typed keysym counts only when both are keypad keysyms: base XK_KP_Home with typed XK_KP_7
// gives VK_NUMPAD7, and with typed XK_KP_Home gives VK_HOME. Elsewhere base decides, so Shift+1,
// which types XK_exclam, is still the key '1'.
WORD VirtualKeyOf(uint32_t base, uint32_t typed)
{
    // The keypad's digits and its navigation keys share keys; Num Lock decides which was typed.
    const uint32_t keysym = IsKeypad(base) && IsKeypad(typed) ? typed : base;
    // Virtual keys of letters are the capitals' codes: XK_c is 2 past XK_a and gives 'C'.
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<WORD>('A' + (keysym - XK_a));
    // For capitals and digits the keysym, the ASCII code and the virtual key are the same number.
    if ((keysym >= XK_A && keysym <= XK_Z) || (keysym >= XK_0 && keysym <= XK_9))
        return static_cast<WORD>(keysym);
    // The keypad digits are not in the table, so without this step they would all arrive as
    // kOtherVirtualKey.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<WORD>(VK_NUMPAD0 + (keysym - XK_KP_0));
    if (const WORD named = NamedKey(keysym); named != 0)
        return named;
    // An accented letter such as XK_adiaeresis ends here too; its character reaches the module
    // separately.
    return kOtherVirtualKey;
}

}  // namespace win16::host
