/*
 * Keeps the list of monitor rectangles and works out where a window must go to lie on a single
 * one. The list is one shared static: SetMonitors replaces it, ResetMonitors empties it, and
 * placements read it afresh at each call. Nothing here moves a window; the caller gets a rectangle
 * and applies it.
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
    // Both sides are tested because rectangles apart in both directions give two negative numbers,
    // whose product would pass for an overlap.
    return w > 0 && h > 0 ? w * h : 0;
}

// Moved onto the area; the top-left corner wins over the bottom-right when it does not fit.
RECT MovedInto(const RECT& r, const RECT& area)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // On an area from 0 to 640, a window 200 wide at 500 gets min(500, 440) = 440; one 800 wide
    // gets min(500, -160), which the max lifts to 0.
    const int x = std::max<int>(area.left, std::min<int>(r.left, area.right - width));
    const int y = std::max<int>(area.top, std::min<int>(r.top, area.bottom - height));
    return RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + width), static_cast<INT>(y + height)};
}

RECT CentredOn(const RECT& r, const RECT& area)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    return MovedInto(RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + width),
                          static_cast<INT>(y + height)},
                     area);
}

}  // namespace

void SetMonitors(std::vector<RECT> monitors, size_t primary)
{
    Monitors& m = TheMonitors();
    m.rects = std::move(monitors);
    // KeptOnOneMonitor indexes with this unchecked. 0 also suits an empty list, where the whole
    // screen becomes the only entry.
    m.primary = primary < m.rects.size() ? primary : 0;
}

RECT KeptOnOneMonitor(const RECT& window, bool shown)
{
    const Monitors& m = TheMonitors();
    const RECT screen{0, 0, static_cast<INT>(GetSystemMetrics(SM_CXSCREEN)),
                      static_cast<INT>(GetSystemMetrics(SM_CYSCREEN))};
    const std::vector<RECT> monitors = m.rects.empty() ? std::vector<RECT>{screen} : m.rects;
    size_t chosen = m.primary;
    // Starting from the primary's overlap and replacing it only by a larger one lets the primary
    // win ties.
    long most = OverlapArea(window, monitors[chosen]);
    size_t touched = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const long area = OverlapArea(window, monitors[i]);
        touched += area > 0 ? 1 : 0;
        if (area > most) {
            chosen = i;
            most = area;
        }
    }
    // Centred where it would otherwise end up against a seam or the screen's edge with nothing of
    // it where it was; a shown window across a seam (dragged there) slides along.
    const bool centred = touched == 0 || (touched > 1 && !shown);
    // With monitors from 0 to 800 and 800 to 1600, a window from 700 to 1000 goes to the second:
    // centred it starts at 1050, slid along at 800.
    return centred ? CentredOn(window, monitors[chosen]) : MovedInto(window, monitors[chosen]);
}

bool IsTopLevelDialog(const Window& window)
{
    return !window.IsChild() && window.cls != nullptr && window.cls->name == kDialogClassName;
}

bool KeptOnAMonitor(const Window& window) { return TheMonitors().rects.size() > 1 && IsTopLevelDialog(window); }

void ResetMonitors() { TheMonitors() = Monitors{}; }

}  // namespace win16::user
