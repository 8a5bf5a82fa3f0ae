/*
 * Picks the window that Alt+Tab or Alt+Esc activates. The candidates are shown, enabled top-level
 * windows other than the current one, in stacking order. From A, B, C with A current, next
 * activates B and puts A below C, while previous activates C and leaves A's place to Activate.
 */
#include "win16/user/task_switch.h"

#include <algorithm>
#include <vector>

#include "win16/user.h"
#include "win16/user/activation.h"
#include "win16/user/painting.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

bool CanTakeActivation(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    return w != nullptr && IsShown(*w) && (w->style & WS_DISABLED) == 0;
}

}  // namespace

WPARAM SwitchCommandOfKey(WPARAM virtual_key, bool shift_down)
{
    if (virtual_key != VK_TAB && virtual_key != VK_ESCAPE)
        return 0;
    return shift_down ? SC_PREVWINDOW : SC_NEXTWINDOW;
}

void SwitchWindow(HWND from, bool previous)
{
    const HWND current = TopLevelOf(from);
    std::vector<HWND> others;
    for (const HWND hwnd : TopLevelWindows())
        if (hwnd != current && CanTakeActivation(hwnd))
            others.push_back(hwnd);
    if (others.empty())
        return;
    if (previous) {
        Activate(others.back(), WA_ACTIVE);
        return;
    }
    Activate(others.front(), WA_ACTIVE);
    // Activation can be refused or destroy the current window, so both are checked before
    // restacking.
    if (ActiveWindow() == others.front() && WindowOf(current) != nullptr)
        RestackWithRepaint(current, [current] { return PlaceBelow(current, TopLevelWindows().back()); });
}

}  // namespace win16::user
