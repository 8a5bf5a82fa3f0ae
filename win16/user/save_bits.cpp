/*
 * Keeps, per window handle, the screen pixels that a save-under window is about to cover, and
 * gives them back once. SaveBitsUnder has to run before the window is drawn, or it would keep the
 * window's own pixels. RestoreBitsUnder takes the entry out of the map and hands the kept bits
 * only the boxes UncoveredArea yields. DiscardSavedBits drops an entry without painting.
 */
#include "win16/user/save_bits.h"

#include <memory>
#include <unordered_map>

#include "win16/gdi/kept_screen.h"
#include "win16/gdi/screen.h"
#include "win16/user/rect_list.h"
#include "win16/user/visible_region.h"
#include "win16/user/window_geometry.h"

namespace win16::user {

namespace {

struct SavedBits {
    RECT rect{};  // screen coordinates
    std::unique_ptr<gdi::KeptScreen> kept;
};

std::unordered_map<HWND, SavedBits>& Saved()
{
    static std::unordered_map<HWND, SavedBits> saved;
    return saved;
}

RECT ScreenRect()
{
    const Surface& screen = gdi::Screen();
    return RECT{0, 0, static_cast<INT>(screen.width), static_cast<INT>(screen.height)};
}

}  // namespace

void SaveBitsUnder(const Window& window)
{
    if (window.cls == nullptr || (window.cls->style & CS_SAVEBITS) == 0)
        return;
    // Dropped before the empty test, so a window shown again wholly off the screen does not hold
    // bits from its earlier place.
    DiscardSavedBits(window.handle);
    const RECT rect = IntersectOf(WindowScreenRect(window), ScreenRect());
    if (IsEmptyRect(rect))
        return;
    Saved()[window.handle] = SavedBits{rect, std::make_unique<gdi::KeptScreen>(gdi::Box::Of(rect))};
}

bool RestoreBitsUnder(const Window& window)
{
    auto& saved = Saved();
    const auto it = saved.find(window.handle);
    if (it == saved.end())
        return false;
    // Taken out before restoring, so the entry is gone even when Restore returns false.
    SavedBits bits = std::move(it->second);
    saved.erase(it);
    std::vector<gdi::Box> visible;
    for (const RECT& r : UncoveredArea(window, bits.rect))
        visible.push_back(gdi::Box::Of(r));
    return bits.kept->Restore(visible);
}

bool KeepsBitsUnder(HWND hwnd) { return Saved().contains(hwnd); }

void DiscardSavedBits(HWND hwnd) { Saved().erase(hwnd); }

size_t SavedBitsCount() { return Saved().size(); }

void ResetSavedBits() { Saved().clear(); }

}  // namespace win16::user
