#include "win16/host/x11/x11_keys.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <array>
#include <utility>

#include "win16.h"

namespace win16::host {

namespace {

constexpr std::array<std::pair<KeySym, WORD>, 38> kNamedKeys{{
    {XK_Return, VK_RETURN},     {XK_KP_Enter, VK_RETURN},   {XK_Escape, VK_ESCAPE},     {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},  {XK_space, VK_SPACE},       {XK_BackSpace, VK_BACK},    {XK_Delete, VK_DELETE},
    {XK_Home, VK_HOME},         {XK_End, VK_END},           {XK_Prior, VK_PRIOR},       {XK_Next, VK_NEXT},
    {XK_Left, VK_LEFT},         {XK_Right, VK_RIGHT},       {XK_Up, VK_UP},             {XK_Down, VK_DOWN},
    {XK_F1, VK_F1},             {XK_F2, VK_F2},             {XK_F3, VK_F3},             {XK_F4, VK_F4},
    {XK_F5, VK_F5},             {XK_F6, VK_F6},             {XK_F7, VK_F7},             {XK_F8, VK_F8},
    {XK_F9, VK_F9},             {XK_F10, VK_F10},           {XK_F11, VK_F11},           {XK_F12, VK_F12},
    {XK_Shift_L, VK_SHIFT},     {XK_Shift_R, VK_SHIFT},     {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},        {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},       {XK_Meta_R, VK_MENU},
    {XK_ISO_Level3_Shift, VK_MENU}, {XK_Insert, VK_INSERT},
}};

WORD VirtualKeyOf(KeySym keysym)
{
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<WORD>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<WORD>(keysym);
    if (keysym >= XK_0 && keysym <= XK_9)
        return static_cast<WORD>(keysym);
    for (const auto& [sym, virtual_key] : kNamedKeys)
        if (sym == keysym)
            return virtual_key;
    return 0;
}

}  // namespace

TranslatedKey TranslateKey(XKeyEvent& event)
{
    TranslatedKey key;
    // The virtual key names the key, not what the modifiers make of it: Shift+1 is still VK '1'.
    key.virtual_key = VirtualKeyOf(XLookupKeysym(&event, 0));

    char text[8] = {};
    KeySym typed = NoSymbol;
    const int length = XLookupString(&event, text, sizeof text, &typed, nullptr);
    // XLookupString speaks Latin-1, which Windows-1252 agrees with outside 0x80..0x9F. Delete
    // types nothing on the platform.
    const BYTE byte = static_cast<BYTE>(text[0]);
    if (length == 1 && byte != 0x7F && (byte < 0x80 || byte >= 0xA0) && typed != XK_Delete)
        key.character = byte;
    return key;
}

}  // namespace win16::host
