#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "win16/gdi/icon.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/ansi_text.h"
#include "win16/kernel/module.h"
#include "win16/user.h"
#include "win16/user/user_resources.h"

namespace win16::user {

namespace {

// An icon is loaded once per instance and name; later loads return the same handle.
std::map<std::pair<HINSTANCE, std::string>, HICON>& LoadedIcons()
{
    static std::map<std::pair<HINSTANCE, std::string>, HICON> icons;
    return icons;
}

bool IsIntResource(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

std::string KeyOf(LPCSTR name)
{
    if (IsIntResource(name))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    std::string key(name);
    for (char& ch : key)
        ch = kernel::AnsiUpperChar(ch);
    return key;
}

HICON MakeIcon(HINSTANCE hinst, LPCSTR name)
{
    if (hinst == 0)
        return IsIntResource(name) ? gdi::SystemIcon(static_cast<int>(reinterpret_cast<uintptr_t>(name))) : 0;
    const ResourceEntry* entry = kernel::FindResource(hinst, ResourceType::Icon, name);
    if (entry == nullptr)
        return 0;
    return gdi::CreateIconFromIco(static_cast<const uint8_t*>(entry->data), entry->size);
}

}  // namespace

void ResetLoadedResources() { LoadedIcons().clear(); }

}  // namespace win16::user

using namespace win16::user;

HICON LoadIcon(HINSTANCE hinst, LPCSTR pszicon)
{
    if (pszicon == nullptr)
        return 0;
    auto& icons = LoadedIcons();
    auto key = std::make_pair(hinst, KeyOf(pszicon));
    if (const auto it = icons.find(key); it != icons.end())
        return it->second;
    const HICON icon = MakeIcon(hinst, pszicon);
    if (icon != 0)
        icons.emplace(std::move(key), icon);
    return icon;
}

HBITMAP LoadBitmap(HINSTANCE hinst, LPCSTR lpszBitmap)
{
    if (hinst == 0 || lpszBitmap == nullptr)
        return 0;
    const win16::ResourceEntry* entry = win16::kernel::FindResource(hinst, win16::ResourceType::Bitmap, lpszBitmap);
    if (entry == nullptr)
        return 0;
    return win16::gdi::CreateBitmapFromBmp(static_cast<const uint8_t*>(entry->data), entry->size);
}

void MessageBeep(UINT uAlert) { (void)uAlert; }
