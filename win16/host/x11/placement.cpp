/*
 * Picks a monitor first, by its overlap with the owner or else by the pointer, then centres the
 * window on the owner or on that monitor and clamps each axis to the monitor's edges. Nothing is
 * kept between calls.
 */
#include "win16/host/x11/placement.h"

#include <algorithm>

namespace win16::host {

namespace {

long Overlap(const RECT& a, const RECT& b)
{
    const long width = std::min<long>(a.right, b.right) - std::max<long>(a.left, b.left);
    const long height = std::min<long>(a.bottom, b.bottom) - std::max<long>(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

bool Holds(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

// The monitor holding most of the area, else the one holding the point, else the first.
const RECT& MonitorFor(const std::vector<RECT>& monitors, const std::optional<RECT>& area, POINT pt)
{
    const RECT* best = &monitors.front();
    long most = 0;
    if (area) {
        for (const RECT& monitor : monitors)
            if (const long overlap = Overlap(monitor, *area); overlap > most)
                most = overlap, best = &monitor;
        if (most > 0)
            return *best;
    }
    for (const RECT& monitor : monitors)
        if (Holds(monitor, pt))
            return monitor;
    return *best;
}

INT Clamp(long start, long length, long low, long high)
{
    // A window at least as long as the monitor starts at its low edge, which also keeps std::clamp
    // from getting a high bound below its low one. With low 1920, high 3840 and length 400, a
    // start of 3700 becomes 3440.
    return static_cast<INT>(length >= high - low ? low : std::clamp(start, low, high - length));
}

}  // namespace

POINT PlaceNewWindow(int width, int height, const std::optional<RECT>& owner, POINT pointer, const std::vector<RECT>& monitors)
{
    if (monitors.empty())
        return POINT{0, 0};
    const RECT& monitor = MonitorFor(monitors, owner, pointer);
    const RECT around = owner.value_or(monitor);
    // An owner from 100 to 500 and a width of 200 give (100 + 500 - 200) / 2 = 200.
    const long x = (static_cast<long>(around.left) + around.right - width) / 2;
    const long y = (static_cast<long>(around.top) + around.bottom - height) / 2;
    return POINT{Clamp(x, width, monitor.left, monitor.right), Clamp(y, height, monitor.top, monitor.bottom)};
}

}  // namespace win16::host
