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

}  // namespace

void PointerMoved() { TheFollowed() = Followed{UnderPointer(), true}; }

bool MoveMouseOverNewWindow()
{
    Followed& followed = TheFollowed();
    if (followed.unplaced)
        return false;
    const Under under = UnderPointer();
    const bool moved_over = followed.known ? under.hwnd != followed.under.hwnd : under.hwnd != 0;
    const bool enabling_changed = followed.known && !moved_over && under.refused != followed.under.refused;
    followed = Followed{under, true};
    if (enabling_changed)
        ChooseCursorUnderPointer();
    if (!moved_over || under.hwnd == 0)
        return false;
    const size_t before = QueuedMessageCount();
    DeliverMouseMove();
    return QueuedMessageCount() > before;
}

void ResetPointerWindow() { TheFollowed() = Followed{}; }

void PointerUnplaced() { TheFollowed() = Followed{Under{}, false, true}; }

}  // namespace win16::user
