/*
 * Keeps the reported monitor rectangles and moves a window rectangle onto one of them.
 * KeptOnOneMonitor picks the monitor by overlap area and MovedInto shifts the rectangle there
 * without resizing it. Both work in screen coordinates, and SetMonitors replaces the whole list at
 * once.
 */
#include "win16/user/monitors.h"

#include <algorithm>

#include "win16/user.h"
#include "win16/user/dialogs/dialog_window.h"
#include "win16/user/window.h"

namespace win16::user {

namespace {

struct Monitors {
    std::vector<RECT> rects;
    size_t primary = 0;
};

Monitors& TheMonitors()
{
    static Monitors monitors;
    return monitors;
}

long OverlapArea(const RECT& a, const RECT& b)
{
    const long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Both sides are tested because two negative ones would multiply to a positive area;
    // rectangles that only touch give 0.
    return w > 0 && h > 0 ? w * h : 0;
}

// Moved onto the area; the top-left corner wins over the bottom-right when it does not fit.
RECT MovedInto(const RECT& r, const RECT& area)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // The outer max runs last, so the left edge wins. A window from 700 to 1000 moved onto 800 to
    // 1600 gets max(800, min(700, 1300)) = 800.
    const int x = std::max<int>(area.left, std::min<int>(r.left, area.right - width));
    const int y = std::max<int>(area.top, std::min<int>(r.top, area.bottom - height));
    return RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + width), static_cast<INT>(y + height)};
}

}  // namespace

void SetMonitors(std::vector<RECT> monitors, size_t primary)
{
    Monitors& m = TheMonitors();
    m.rects = std::move(monitors);
    // An index out of range falls back to 0, so the primary is a valid index whenever the list is
    // not empty.
    m.primary = primary < m.rects.size() ? primary : 0;
}

RECT KeptOnOneMonitor(const RECT& window)
{
    const Monitors& m = TheMonitors();
    const RECT screen{0, 0, static_cast<INT>(GetSystemMetrics(SM_CXSCREEN)),
                      static_cast<INT>(GetSystemMetrics(SM_CYSCREEN))};
    if (m.rects.empty())
        return MovedInto(window, screen);
    size_t chosen = m.primary;
    // The search starts from the primary and only a strictly larger area replaces it, so a tie
    // with the primary keeps the primary.
    long most = OverlapArea(window, m.rects[chosen]);
    for (size_t i = 0; i < m.rects.size(); ++i)
        if (const long area = OverlapArea(window, m.rects[i]); area > most) {
            chosen = i;
            most = area;
        }
    return MovedInto(window, m.rects[chosen]);
}

bool KeptOnAMonitor(const Window& window)
{
    return TheMonitors().rects.size() > 1 && !window.IsChild() && window.cls != nullptr &&
           window.cls->name == kDialogClassName;
}

void ResetMonitors() { TheMonitors() = Monitors{}; }

}  // namespace win16::user
