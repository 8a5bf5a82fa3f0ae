#include "win16/user/screen_change.h"

#include <vector>

#include "win16/user.h"
#include "win16/user/monitors.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void Place(HWND hwnd, const RECT& r)
{
    SetWindowPos(hwnd, 0, r.left, r.top, static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void ScreenResized(int old_width, int old_height)
{
    const RECT old_screen{0, 0, static_cast<INT>(old_width), static_cast<INT>(old_height)};
    // GetSystemMetrics reads the live screen, so the resize must already be in force here; the old
    // size can only come from the caller.
    const RECT screen{0, 0, static_cast<INT>(GetSystemMetrics(SM_CXSCREEN)),
                      static_cast<INT>(GetSystemMetrics(SM_CYSCREEN))};
    // A copy: a window answering its move may open or close others.
    const std::vector<HWND> windows = TopLevelWindows();
    for (const HWND hwnd : windows)
        if (const Window* w = WindowOf(hwnd); w != nullptr && Same(w->rect, old_screen))
            Place(hwnd, screen);
    MonitorsChanged();
}

void MonitorsChanged()
{
    // With a single monitor left too: a dialog on one that went would be off the screen.
    const std::vector<HWND> windows = TopLevelWindows();
    for (const HWND hwnd : windows) {
        const Window* w = WindowOf(hwnd);
        if (w == nullptr || !IsTopLevelDialog(*w))
            continue;
        const RECT kept = KeptOnOneMonitor(w->rect, IsShown(*w));
        if (!Same(kept, w->rect))
            Place(hwnd, kept);
    }
}

}  // namespace win16::user
