#include "win16/user/hit_test.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "win16/user.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

bool Contains(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

std::optional<Hit> HitWindow(HWND hwnd, POINT pt);

// The first window among siblings (topmost first) that claims the point. A disabled one stops the
// search with a refusal, which the caller turns into its own answer.
std::optional<Hit> HitAmong(const std::vector<HWND>& siblings, POINT pt)
{
    // A copy: an answer to WM_NCHITTEST may create, restack or destroy windows.
    const std::vector<HWND> order = siblings;
    for (HWND sibling : order)
        if (std::optional<Hit> hit = HitWindow(sibling, pt))
            return hit;
    return std::nullopt;
}

std::optional<Hit> HitWindow(HWND hwnd, POINT pt)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || !Contains(WindowScreenRect(*w), pt))
        return std::nullopt;
    if ((w->style & WS_DISABLED) != 0)
        return Hit{hwnd, HTERROR, true};
    if (Contains(ClientScreenRect(*w), pt)) {
        // A disabled child passes the point to its parent rather than to the siblings below it.
        if (std::optional<Hit> child = HitAmong(w->children, pt); child && !child->refused)
            return child;
    }
    if (WindowOf(hwnd) == nullptr)
        return std::nullopt;
    const LRESULT answer = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(pt.x, pt.y));
    const INT code = static_cast<INT>(static_cast<int16_t>(LOWORD(answer)));
    if (code == HTTRANSPARENT || WindowOf(hwnd) == nullptr)
        return std::nullopt;
    return Hit{hwnd, code, false};
}

}  // namespace

Hit HitTest(POINT screen)
{
    if (std::optional<Hit> hit = HitAmong(TopLevelWindows(), screen))
        return *hit;
    return Hit{0, HTNOWHERE, false};
}

}  // namespace win16::user
