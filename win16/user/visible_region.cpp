/*
 * Works out paintable areas as lists of screen rectangles, by cutting a starting rectangle down
 * step by step. UncoveredArea climbs from the window to its top-level ancestor, and
 * ClientVisibleArea feeds it the client rectangle and then takes the children out. Both depend on
 * the z-order lists being topmost first, so the windows above one are those at lower indexes.
 */
#include "win16/user/visible_region.h"

#include "win16/gdi/screen.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

RECT ScreenBounds()
{
    const Surface& screen = gdi::Screen();
    return RECT{0, 0, static_cast<INT>(screen.width), static_cast<INT>(screen.height)};
}

// Subtracts the first end windows of the list; hidden ones and handles that no longer resolve
// cover nothing.
RectList SubtractVisible(RectList area, const std::vector<HWND>& windows, size_t end)
{
    for (size_t i = 0; i < end && !area.empty(); ++i) {
        const Window* w = WindowOf(windows[i]);
        if (w != nullptr && (w->style & WS_VISIBLE) != 0)
            area = Subtract(area, WindowScreenRect(*w));
    }
    return area;
}

// Gives the list's size when hwnd is absent, so a caller using it as end then subtracts the whole
// list.
size_t IndexIn(const std::vector<HWND>& list, HWND hwnd)
{
    size_t i = 0;
    while (i < list.size() && list[i] != hwnd)
        ++i;
    return i;
}

}  // namespace

RectList UncoveredArea(const Window& window, const RECT& start)
{
    RectList area = Intersect(RectList{start}, ScreenBounds());
    const Window* w = &window;
    while (w != nullptr && !area.empty()) {
        const std::vector<HWND>& siblings = SiblingsOf(*w);
        // A top-level window ends the climb, and its siblings are subtracted whatever its style
        // says.
        if (!w->IsChild()) {
            area = SubtractVisible(area, siblings, IndexIn(siblings, w->handle));
            break;
        }
        // Each level is judged by its own style: an ancestor with WS_CLIPSIBLINGS loses area to
        // its siblings even if the starting window lacks the flag.
        if ((w->style & WS_CLIPSIBLINGS) != 0)
            area = SubtractVisible(area, siblings, IndexIn(siblings, w->handle));
        const Window* parent = WindowOf(w->parent);
        if (parent != nullptr)
            area = Intersect(area, ClientScreenRect(*parent));
        w = parent;
    }
    return area;
}

RectList ClientVisibleArea(const Window& window)
{
    if (!IsShown(window))
        return {};
    RectList area = UncoveredArea(window, ClientScreenRect(window));
    if ((window.style & WS_CLIPCHILDREN) != 0)
        area = SubtractVisible(area, window.children, window.children.size());
    return area;
}

}  // namespace win16::user
