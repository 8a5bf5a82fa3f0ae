/*
 * Gives out cursor handles and tracks the current cursor and the display count. Loading, choosing
 * and showing are separate steps: LoadCursor does not change the pointer, SetCursor makes a handle
 * current, and CursorShown joins that choice with the count.
 */
#include "win16/user/cursor.h"

#include <cstdint>
#include <map>

#include "win16/core/handle_table.h"
#include "win16/kernel/module.h"
#include "win16/user.h"
#include "win16/user/loaded_resources.h"

namespace win16::user {

namespace {

constexpr WORD kFirstStockCursor = 32512;  // IDC_ARROW
constexpr WORD kLastStockCursor = 32650;

struct Cursors {
    HCURSOR current = 0;
    INT show_count = 0;
    LoadedResources<HCURSOR> loaded;
    std::map<HCURSOR, WORD> stock_ids;  // the host draws a stock cursor by its id
};

Cursors& TheCursors()
{
    static Cursors cursors;
    return cursors;
}

bool Exists(HINSTANCE hinst, LPCSTR name)
{
    // Without a module, the name must be a number in the stock range; otherwise the module must
    // hold a cursor resource of that name.
    if (hinst == 0) {
        const uintptr_t id = reinterpret_cast<uintptr_t>(name);
        return IsIntResource(name) && id >= kFirstStockCursor && id <= kLastStockCursor;
    }
    return kernel::FindResource(hinst, ResourceType::Cursor, name) != nullptr;
}

}  // namespace

HCURSOR CurrentCursor() { return TheCursors().current; }

WORD CurrentStockCursorId()
{
    const Cursors& cursors = TheCursors();
    const auto it = cursors.stock_ids.find(cursors.current);
    // No cursor at all also gives 0, because the handle 0 is never entered in the map.
    return it != cursors.stock_ids.end() ? it->second : 0;
}

bool CursorShown() { return TheCursors().current != 0 && TheCursors().show_count >= 0; }

INT CursorDisplayCount() { return TheCursors().show_count; }

void ResetCursors() { TheCursors() = Cursors{}; }

}  // namespace win16::user

using namespace win16::user;

HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR pszCursor)
{
    if (pszCursor == nullptr || !Exists(hinst, pszCursor))
        return 0;
    const HCURSOR hcur = TheCursors().loaded.Load(
        hinst, pszCursor, [] { return win16::AllocateHandle(win16::HandleKind::Cursor); });
    // The cast is sound because Exists accepts only integer ids when there is no module.
    if (hinst == 0 && hcur != 0)
        TheCursors().stock_ids[hcur] = static_cast<WORD>(reinterpret_cast<uintptr_t>(pszCursor));
    return hcur;
}

HCURSOR SetCursor(HCURSOR hcur)
{
    Cursors& cursors = TheCursors();
    const HCURSOR previous = cursors.current;
    // A handle of another kind leaves the cursor unchanged, while 0 is accepted and hides the
    // pointer.
    if (hcur != 0 && win16::KindOfHandle(hcur) != win16::HandleKind::Cursor)
        return previous;
    cursors.current = hcur;
    return previous;
}

INT ShowCursor(BOOL fShow)
{
    Cursors& cursors = TheCursors();
    // Calls add up without a limit: after two hides the count is -2, and one show brings it only
    // to -1, still hidden.
    cursors.show_count = static_cast<INT>(cursors.show_count + (fShow ? 1 : -1));
    return cursors.show_count;
}
