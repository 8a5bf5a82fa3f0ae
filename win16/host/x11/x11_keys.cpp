#include "win16/host/x11/x11_keys.h"

#include <X11/Xutil.h>

#include "win16/host/keysyms/keysym_keys.h"

namespace win16::host {

WORD VirtualKeyOfEvent(XKeyEvent& event)
{
    char text[8] = {};
    KeySym typed = NoSymbol;
    XLookupString(&event, text, sizeof text, &typed, nullptr);
    // The virtual key names the key, not what the modifiers make of it: Shift+1 is still VK '1'.
    return VirtualKeyOf(static_cast<uint32_t>(XLookupKeysym(&event, 0)), static_cast<uint32_t>(typed));
}

}  // namespace win16::host
