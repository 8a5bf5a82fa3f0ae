#include "win16/user/pointer_window.h"

#include <vector>

#include "win16/user/input_state.h"
#include "win16/user/message_queue.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

// Which window takes the pointer there, and whether it is disabled (then it only picks the cursor).
struct Under {
    HWND hwnd = 0;
    bool refused = false;

    bool operator==(const Under&) const = default;
};

struct Followed {
    Under under;
    bool known = false;
    bool unplaced = false;
};

Followed& TheFollowed()
{
    static Followed followed;
    return followed;
}

bool Contains(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

// By the windows' rectangles alone: asking them (WM_NCHITTEST) is left to the move itself.
Under UnderAmong(const std::vector<HWND>& siblings, POINT pt)
{
    for (const HWND hwnd : siblings) {
        const Window* w = WindowOf(hwnd);
        if (w == nullptr || (w->style & WS_VISIBLE) == 0 || !Contains(WindowScreenRect(*w), pt))
            continue;
        // A disabled window ends the search at its level, so windows behind it are not reached.
        if ((w->style & WS_DISABLED) != 0)
            return Under{hwnd, true};
        if (Contains(ClientScreenRect(*w), pt))
            if (const Under child = UnderAmong(w->children, pt); child.hwnd != 0 && !child.refused)
                return child;
        return Under{hwnd, false};
    }
    return Under{};
}

Under UnderPointer() { return UnderAmong(TopLevelWindows(), CursorPosition()); }

// The window followed so far is still shown there, so the new one came over the pointer; when it
// went away instead (destroyed, hidden, moved off), the new one was only uncovered.
bool StillUnder(const Under& followed, POINT pt)
{
    const Window* w = WindowOf(followed.hwnd);
    return w != nullptr && IsShown(*w) && Contains(WindowScreenRect(*w), pt);
}

}  // namespace

void PointerMoved() { TheFollowed() = Followed{UnderPointer(), true}; }

bool MoveMouseOverNewWindow()
{
    Followed& followed = TheFollowed();
    if (followed.unplaced)
        return false;
    const Under under = UnderPointer();
    const bool changed = followed.known ? under.hwnd != followed.under.hwnd : under.hwnd != 0;
    const bool came_over = changed && (followed.under.hwnd == 0 || StillUnder(followed.under, CursorPosition()));
    const bool choose_cursor = followed.known && (changed ? !came_over : under.refused != followed.under.refused);
    followed = Followed{under, true};
    if (choose_cursor)
        ChooseCursorUnderPointer();
    if (!came_over || under.hwnd == 0)
        return false;
    const size_t before = QueuedMessageCount();
    DeliverMouseMove();
    return QueuedMessageCount() > before;
}

void ResetPointerWindow() { TheFollowed() = Followed{}; }

void PointerUnplaced() { TheFollowed() = Followed{Under{}, false, true}; }

}  // namespace win16::user
