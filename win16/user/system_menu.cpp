/*
 * Manages per-window copies of the system menu in a handle table, beside a standard item list
 * built afresh for windows without one. GetSystemMenu makes a copy on first request, and
 * EnableMenuItem and GetMenuState work on that copy through its handle. Lookups drop the copies of
 * destroyed windows first, so a stale handle finds nothing.
 */
#include "win16/user/system_menu.h"

#include "win16/core/handle_table.h"

namespace win16::user {

namespace {

struct Menu {
    HWND owner = 0;
    std::vector<MenuItem> items;
};

using MenuTable = HandleTable<Menu, HandleKind::Menu>;

MenuTable& Menus()
{
    static MenuTable table;
    return table;
}

std::vector<MenuItem> StandardItems()
{
    // The literal is split after \xDF because the following 'e' is a hex digit and would be read
    // as part of the escape.
    return {
        {SC_MOVE, "&Verschieben", "", MF_ENABLED},
        {0, "", "", MF_ENABLED},
        {SC_CLOSE, "&Schlie\xDF" "en", "Alt+F4", MF_ENABLED},
        {0, "", "", MF_ENABLED},
        {SC_TASKLIST, "&Wechseln zu...", "Strg+Esc", MF_ENABLED},
    };
}

// A copy lives as long as its window; a window that is gone leaves its copy to be dropped here.
void DropOrphans()
{
    // Handles are gathered first and removed after the walk, so the table does not change while
    // ForEach runs over it.
    std::vector<HMENU> orphans;
    Menus().ForEach([&](HMENU handle, const Menu& menu) {
        if (!IsWindow(menu.owner))
            orphans.push_back(handle);
    });
    for (HMENU handle : orphans)
        Menus().Remove(handle);
}

Menu* Live(HMENU hmenu)
{
    DropOrphans();
    return Menus().Find(hmenu);
}

HMENU CopyOf(HWND hwnd)
{
    DropOrphans();
    // One match at most: GetSystemMenu adds a copy only when this finds none.
    HMENU copy = 0;
    Menus().ForEach([&](HMENU handle, const Menu& menu) {
        if (menu.owner == hwnd)
            copy = handle;
    });
    return copy;
}

// The index of the item, by command or by position as flags say; -1 when there is none.
int IndexOf(const Menu& menu, UINT item, UINT flags)
{
    // Positions count separators, commands skip them. In the standard menu position 2 is SC_CLOSE
    // and position 1 a separator, while looking up command 0 gives -1.
    if ((flags & MF_BYPOSITION) != 0)
        return item < menu.items.size() ? static_cast<int>(item) : -1;
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (!menu.items[i].IsSeparator() && menu.items[i].id == item)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

std::vector<MenuItem> SystemMenuItems(HWND hwnd)
{
    if (const Menu* menu = Live(CopyOf(hwnd)))
        return menu->items;
    return StandardItems();
}

UINT SystemMenuItemState(HWND hwnd, UINT command)
{
    for (const MenuItem& item : SystemMenuItems(hwnd))
        if (!item.IsSeparator() && item.id == command)
            return item.state;
    return MF_ENABLED;
}

void ForgetSystemMenu(HWND hwnd)
{
    if (const HMENU copy = CopyOf(hwnd))
        Menus().Remove(copy);
}

size_t LiveMenuCount()
{
    DropOrphans();
    return Menus().LiveCount();
}

void ResetMenus() { Menus().Clear(); }

}  // namespace win16::user

HMENU GetSystemMenu(HWND hwnd, BOOL fRevert)
{
    using namespace win16::user;
    if (!IsWindow(hwnd))
        return 0;
    // Reverting only drops the copy; later queries fall back to the standard items, and the handle
    // given out before is dead.
    if (fRevert) {
        ForgetSystemMenu(hwnd);
        return 0;
    }
    if (const HMENU copy = CopyOf(hwnd))
        return copy;
    return Menus().Add(Menu{hwnd, StandardItems()});
}

BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable)
{
    using namespace win16::user;
    Menu* menu = Live(hmenu);
    if (menu == nullptr)
        return -1;
    const int index = IndexOf(*menu, idEnableItem, uEnable);
    if (index < 0)
        return -1;
    MenuItem& item = menu->items[static_cast<size_t>(index)];
    // Only the grey and disable bits are exchanged. Greying an enabled item returns 0 and stores
    // MF_GRAYED; enabling it again returns MF_GRAYED. The -1 for a missing menu or item cannot be
    // mistaken for either.
    const UINT previous = item.state & (MF_GRAYED | MF_DISABLED);
    item.state = (item.state & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags)
{
    using namespace win16::user;
    const Menu* menu = Live(hmenu);
    if (menu == nullptr)
        return static_cast<UINT>(-1);
    const int index = IndexOf(*menu, idItem, fuFlags);
    if (index < 0)
        return static_cast<UINT>(-1);
    const MenuItem& item = menu->items[static_cast<size_t>(index)];
    // A separator's stored state lacks MF_SEPARATOR, since it is known by its id of 0, so the bit
    // is added here.
    return item.IsSeparator() ? static_cast<UINT>(item.state | MF_SEPARATOR) : item.state;
}
