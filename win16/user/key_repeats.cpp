#include "win16/user/key_repeats.h"

#include <array>
#include <optional>

#include "win16/user.h"
#include "win16/user/input_keys.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

// By virtual key: the top-level window a held key went down in.
std::array<std::optional<HWND>, 256>& TheHolders()
{
    static std::array<std::optional<HWND>, 256> holders;
    return holders;
}

bool IsKeyDown(const MSG& msg) { return msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN; }
bool IsRepeat(const MSG& msg) { return KeyWasDown(msg.lParam); }

}  // namespace

void KeyTaken(const MSG& msg)
{
    if (!IsKeyDown(msg))
        return;
    std::optional<HWND>& holder = TheHolders()[msg.wParam & 0xFF];
    // A key whose press reached no window goes with the first window its repeats reach.
    if (!IsRepeat(msg) || !holder)
        holder = TopLevelOf(msg.hwnd);
}

void KeyCameUp(WORD virtual_key) { TheHolders()[virtual_key & 0xFF].reset(); }

bool IsStrayRepeat(const MSG& msg, HWND hwnd)
{
    if (!IsKeyDown(msg) || !IsRepeat(msg))
        return false;
    const std::optional<HWND>& holder = TheHolders()[msg.wParam & 0xFF];
    return holder && *holder != TopLevelOf(hwnd);
}

void ResetKeyRepeats() { TheHolders() = {}; }

}  // namespace win16::user
