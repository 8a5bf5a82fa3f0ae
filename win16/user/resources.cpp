/*
 * Makes icons and bitmaps from a module's resources. Icons go through one shared table, which is
 * handed a maker to call and is emptied by ResetLoadedResources; a bitmap is found and built anew
 * on each call.
 */
#include <cstdint>

#include "win16/gdi/icon.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/module.h"
#include "win16/user.h"
#include "win16/user/loaded_resources.h"
#include "win16/user/user_resources.h"

namespace win16::user {

namespace {

LoadedResources<HICON>& LoadedIcons()
{
    static LoadedResources<HICON> icons;
    return icons;
}

HICON MakeIcon(HINSTANCE hinst, LPCSTR name)
{
    // Without an instance, only an integer id packed into the name pointer can name an icon; a
    // string name gives 0.
    if (hinst == 0)
        return IsIntResource(name) ? gdi::SystemIcon(static_cast<int>(reinterpret_cast<uintptr_t>(name))) : 0;
    const ResourceEntry* entry = kernel::FindResource(hinst, ResourceType::Icon, name);
    if (entry == nullptr)
        return 0;
    return gdi::CreateIconFromIco(static_cast<const uint8_t*>(entry->data), entry->size);
}

}  // namespace

void ResetLoadedResources() { LoadedIcons().Clear(); }

}  // namespace win16::user

using namespace win16::user;

HICON LoadIcon(HINSTANCE hinst, LPCSTR pszicon)
{
    if (pszicon == nullptr)
        return 0;
    return LoadedIcons().Load(hinst, pszicon, [&] { return MakeIcon(hinst, pszicon); });
}

HBITMAP LoadBitmap(HINSTANCE hinst, LPCSTR lpszBitmap)
{
    // No system bitmaps here, unlike LoadIcon: a zero instance gives 0.
    if (hinst == 0 || lpszBitmap == nullptr)
        return 0;
    const win16::ResourceEntry* entry = win16::kernel::FindResource(hinst, win16::ResourceType::Bitmap, lpszBitmap);
    if (entry == nullptr)
        return 0;
    return win16::gdi::CreateBitmapFromBmp(static_cast<const uint8_t*>(entry->data), entry->size);
}
