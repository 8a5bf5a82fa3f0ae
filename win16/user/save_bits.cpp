#include "win16/user/save_bits.h"

#include <unordered_map>

#include "win16/gdi.h"
#include "win16/gdi/screen.h"
#include "win16/user/rect_list.h"
#include "win16/user/visible_region.h"
#include "win16/user/window_geometry.h"

namespace win16::user {

namespace {

struct SavedBits {
    RECT rect{};  // screen coordinates
    HBITMAP bitmap = 0;
};

std::unordered_map<HWND, SavedBits>& Saved()
{
    static std::unordered_map<HWND, SavedBits> saved;
    return saved;
}

RECT ScreenRect()
{
    const gdi::Surface& screen = gdi::Screen();
    return RECT{0, 0, static_cast<INT>(screen.width), static_cast<INT>(screen.height)};
}

// A screen DC with its origin at origin that may touch only visible.
class ScreenDC {
public:
    ScreenDC(POINT origin, RectList visible)
        : hdc_(gdi::CreateScreenDC([origin, visible = std::move(visible)]() {
              return gdi::ScreenArea{origin, visible};
          }))
    {
    }
    ~ScreenDC()
    {
        if (hdc_ != 0)
            gdi::DeleteScreenDC(hdc_);
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC Get() const { return hdc_; }

private:
    HDC hdc_;
};

// A memory DC with a bitmap selected for as long as it lives.
class MemoryDC {
public:
    MemoryDC(HDC compatible, HBITMAP bitmap) : hdc_(CreateCompatibleDC(compatible))
    {
        if (hdc_ != 0)
            previous_ = SelectObject(hdc_, bitmap);
    }
    ~MemoryDC()
    {
        if (hdc_ == 0)
            return;
        if (previous_ != 0)
            SelectObject(hdc_, previous_);
        DeleteDC(hdc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC Get() const { return previous_ != 0 ? hdc_ : 0; }

private:
    HDC hdc_;
    HGDIOBJ previous_ = 0;
};

}  // namespace

void SaveBitsUnder(const Window& window)
{
    if (window.cls == nullptr || (window.cls->style & CS_SAVEBITS) == 0)
        return;
    DiscardSavedBits(window.handle);
    const RECT rect = IntersectOf(WindowScreenRect(window), ScreenRect());
    if (IsEmptyRect(rect))
        return;
    const INT width = static_cast<INT>(rect.right - rect.left);
    const INT height = static_cast<INT>(rect.bottom - rect.top);
    const ScreenDC screen(POINT{0, 0}, RectList{ScreenRect()});
    const HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), width, height);
    if (bitmap == 0)
        return;
    bool copied = false;
    {
        const MemoryDC memory(screen.Get(), bitmap);
        copied = memory.Get() != 0 && BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), rect.left, rect.top,
                                             SRCCOPY) != FALSE;
    }
    if (!copied) {
        DeleteObject(bitmap);
        return;
    }
    Saved()[window.handle] = SavedBits{rect, bitmap};
}

bool RestoreBitsUnder(const Window& window)
{
    auto& saved = Saved();
    const auto it = saved.find(window.handle);
    if (it == saved.end())
        return false;
    const SavedBits bits = it->second;
    saved.erase(it);
    {
        const ScreenDC screen(POINT{bits.rect.left, bits.rect.top}, UncoveredArea(window, bits.rect));
        const MemoryDC memory(screen.Get(), bits.bitmap);
        if (memory.Get() != 0)
            BitBlt(screen.Get(), 0, 0, static_cast<INT>(bits.rect.right - bits.rect.left),
                   static_cast<INT>(bits.rect.bottom - bits.rect.top), memory.Get(), 0, 0, SRCCOPY);
    }
    DeleteObject(bits.bitmap);
    return true;
}

void DiscardSavedBits(HWND hwnd)
{
    auto& saved = Saved();
    const auto it = saved.find(hwnd);
    if (it == saved.end())
        return;
    DeleteObject(it->second.bitmap);
    saved.erase(it);
}

size_t SavedBitsCount() { return Saved().size(); }

// The bitmaps went with the GDI objects when the screen was reset.
void ResetSavedBits() { Saved().clear(); }

}  // namespace win16::user
