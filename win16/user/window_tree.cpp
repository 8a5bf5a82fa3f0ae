/*
 * Holds the window records in a handle table and their z-order in separate lists of handles: one
 * for top-level windows, and one in each parent for its children. AddWindow creates the record and
 * LinkWindow orders it; RemoveWindow undoes both. The restacking functions edit the list
 * MutableSiblings picks and keep topmost windows ahead of the rest at top level. Changes to the
 * order advance a generation counter, which tells holders of computed areas that these are out of
 * date.
 */
#include "win16/user/window_tree.h"

#include <algorithm>

#include "win16/core/handle_table.h"

namespace win16::user {

namespace {

// The table owns the records, while top_level holds handles only, so a handle in a list has to be
// resolved before use.
struct Tree {
    HandleTable<Window, HandleKind::Window> table;
    std::vector<HWND> top_level;
    uint32_t generation = 0;
};

Tree& TheTree()
{
    static Tree tree;
    return tree;
}

// A child whose parent no longer resolves falls back to the top-level list, so there is always a
// list to return.
std::vector<HWND>& MutableSiblings(const Window& window)
{
    if (window.IsChild()) {
        if (Window* parent = WindowOf(window.parent))
            return parent->children;
    }
    return TheTree().top_level;
}

void Erase(std::vector<HWND>& list, HWND hwnd) { std::erase(list, hwnd); }

// Where a top-level window goes when it rises: above every other window of its band.
size_t TopOfBand(const std::vector<HWND>& list, bool topmost)
{
    if (topmost)
        return 0;
    // Counts the leading topmost windows: for two topmost windows followed by ordinary ones the
    // index is 2, just below the band. The count is right only while the bands are unmixed.
    size_t index = 0;
    while (index < list.size()) {
        const Window* w = WindowOf(list[index]);
        if (w == nullptr || !w->IsTopmost())
            break;
        ++index;
    }
    return index;
}

void AppendSubtree(HWND hwnd, std::vector<HWND>& out)
{
    out.push_back(hwnd);
    if (const Window* w = WindowOf(hwnd))
        for (HWND child : w->children)
            AppendSubtree(child, out);
}

}  // namespace

Window* WindowOf(HWND hwnd) { return hwnd == 0 ? nullptr : TheTree().table.Find(hwnd); }

uint32_t WindowTreeGeneration() { return TheTree().generation; }

void WindowTreeChanged() { ++TheTree().generation; }

HWND AddWindow(Window window)
{
    const HWND hwnd = TheTree().table.Add(std::move(window));
    // The record learns its own handle only here, after the table has assigned it. If adding
    // failed the handle is 0 and nothing is written.
    if (Window* w = WindowOf(hwnd))
        w->handle = hwnd;
    return hwnd;
}

void LinkWindow(HWND hwnd)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return;
    WindowTreeChanged();
    std::vector<HWND>& list = MutableSiblings(*w);
    // Erasing first keeps a window from being listed twice if it is linked again.
    Erase(list, hwnd);
    if (w->IsChild())
        list.push_back(hwnd);
    else
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(TopOfBand(list, w->IsTopmost())), hwnd);
}

void RemoveWindow(HWND hwnd)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return;
    WindowTreeChanged();
    // The list is found through the record's style and parent, so this has to happen before the
    // table drops the record.
    Erase(MutableSiblings(*w), hwnd);
    TheTree().table.Remove(hwnd);
}

const std::vector<HWND>& TopLevelWindows() { return TheTree().top_level; }

const std::vector<HWND>& SiblingsOf(const Window& window) { return MutableSiblings(window); }

std::vector<HWND> AllWindows()
{
    std::vector<HWND> out;
    for (HWND hwnd : TheTree().top_level)
        AppendSubtree(hwnd, out);
    return out;
}

// Returns a new vector, so callers can restack or destroy windows while looping over it.
std::vector<HWND> OwnedWindows(HWND hwnd)
{
    std::vector<HWND> owned;
    if (hwnd == 0)
        return owned;
    for (HWND top : TheTree().top_level)
        if (const Window* w = WindowOf(top); w != nullptr && w->owner == hwnd)
            owned.push_back(top);
    return owned;
}

bool BringToTop(HWND hwnd)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return false;
    WindowTreeChanged();
    std::vector<HWND>& list = MutableSiblings(*w);
    const std::vector<HWND> before = list;
    // Taken out before the index is computed. If W has just lost topmost in T1, W, T2, counting
    // with W present would stop at 1; without it the count is 2 and the order becomes T1, T2, W.
    Erase(list, hwnd);
    const size_t index = w->IsChild() ? 0 : TopOfBand(list, w->IsTopmost());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), hwnd);
    if (!w->IsChild()) {
        // Owned windows stay above their owner, in the order they had among themselves.
        const std::vector<HWND> owned = OwnedWindows(hwnd);
        // Raised from the lowest up, because each one lands above the last: owned windows P, Q are
        // raised as Q, then P, and end as P, Q. The recursion brings along windows they own in
        // turn.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            BringToTop(*it);
    }
    return list != before;
}

bool PlaceBelow(HWND hwnd, HWND after)
{
    Window* w = WindowOf(hwnd);
    Window* a = WindowOf(after);
    // List addresses are compared, so both windows must be ordered in the very same list; children
    // of different parents are refused.
    if (w == nullptr || a == nullptr || hwnd == after || &MutableSiblings(*w) != &MutableSiblings(*a))
        return false;
    WindowTreeChanged();
    std::vector<HWND>& list = MutableSiblings(*w);
    const std::vector<HWND> before = list;
    Erase(list, hwnd);
    auto at = std::find(list.begin(), list.end(), after);
    list.insert(at == list.end() ? list.end() : at + 1, hwnd);
    if (!w->IsChild()) {
        // The bands stay apart, whatever window it was placed below.
        std::stable_partition(list.begin(), list.end(), [](HWND h) {
            const Window* other = WindowOf(h);
            return other != nullptr && other->IsTopmost();
        });
    }
    return list != before;
}

void SetTopmost(HWND hwnd, bool topmost)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr || w->IsChild())
        return;
    // The style changes before BringToTop, which reads it to choose the band the window lands in.
    WindowTreeChanged();
    if (topmost)
        w->ex_style |= WS_EX_TOPMOST;
    else
        w->ex_style &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    BringToTop(hwnd);
}

// Climbs while the window is a child. If a parent is missing it returns the last window reached,
// and it gives 0 only when hwnd itself is unknown.
HWND TopLevelOf(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    while (w != nullptr && w->IsChild()) {
        const Window* parent = WindowOf(w->parent);
        if (parent == nullptr)
            break;
        w = parent;
    }
    return w == nullptr ? 0 : w->handle;
}

// Follows parents only: an owned popup is not within its owner, since the climb ends at a
// top-level window.
bool IsWithin(HWND hwnd, HWND ancestor)
{
    if (ancestor == 0)
        return false;
    const Window* w = WindowOf(hwnd);
    while (w != nullptr) {
        if (w->handle == ancestor)
            return true;
        if (!w->IsChild())
            return false;
        w = WindowOf(w->parent);
    }
    return false;
}

// A child whose parent chain breaks counts as not shown, because visibility cannot be confirmed up
// to a top-level window.
bool IsShown(const Window& window)
{
    const Window* w = &window;
    while (w != nullptr) {
        if ((w->style & WS_VISIBLE) == 0)
            return false;
        if (!w->IsChild())
            return true;
        w = WindowOf(w->parent);
    }
    return false;
}

// Compares class addresses, not names, so classes with the same name in different instances are
// kept apart. It visits the table rather than the z-order, which also covers windows not yet
// linked.
bool AnyWindowOfClass(const WindowClass* cls)
{
    bool found = false;
    TheTree().table.ForEach([&](HWND, const Window& window) { found = found || window.cls == cls; });
    return found;
}

size_t WindowCount() { return TheTree().table.LiveCount(); }

void ResetWindows()
{
    Tree& tree = TheTree();
    tree.table.Clear();
    tree.top_level.clear();
    // Advanced, not set back to 0: a restarted count could reach a number already held with an
    // area from before the reset and make it look current.
    ++tree.generation;
}

}  // namespace win16::user
