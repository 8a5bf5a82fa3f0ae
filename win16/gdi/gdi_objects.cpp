/*
 * Keeps GDI objects in one handle table per kind and creates, finds, counts and deletes them. The
 * kind in a handle picks the table, and the shared ObjectHeader tells DeleteObject whether the
 * object is stock or still selected. The storage of a deleted bitmap can pass through a small pool
 * to a later NewBitmap of the same pixel count, which then owes its black fill instead of writing
 * it. ResetObjects must run before the stock handles are used, as they are 0 until then.
 */
#include "win16/gdi/gdi_objects.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "win16/gdi/colour.h"
#include "win16/gdi/system_colours.h"

namespace win16::gdi {

namespace {

// Each of the four tables is a function static, built on first use, so calls made during static
// initialization of another file still find it constructed.
HandleTable<Bitmap, HandleKind::Bitmap>& Bitmaps()
{
    static HandleTable<Bitmap, HandleKind::Bitmap> table;
    return table;
}
HandleTable<Brush, HandleKind::Brush>& Brushes()
{
    static HandleTable<Brush, HandleKind::Brush> table;
    return table;
}
HandleTable<Pen, HandleKind::Pen>& Pens()
{
    static HandleTable<Pen, HandleKind::Pen> table;
    return table;
}
HandleTable<Font, HandleKind::Font>& Fonts()
{
    static HandleTable<Font, HandleKind::Font> table;
    return table;
}

// ResetObjects writes through this reference; code outside this file gets the const view from
// Stock().
StockObjects& MutableStock()
{
    static StockObjects stock;
    return stock;
}

// The flag is set before the object enters its table, so that DeleteObject leaves it in place and
// LiveObjectCount skips it.
template <typename T>
T Stocked(T object)
{
    object.stock = true;
    return object;
}

// A 4096 x 4096 bitmap is exactly at this limit and still accepted; NewBitmap returns 0 for
// anything larger.
constexpr long kMaxBitmapPixels = 16L * 1024 * 1024;

// The storage of recently deleted bitmaps, newest last, for bitmaps of the same size made soon
// after: a drawing routine that makes and deletes its masks and work bitmaps at every call then
// allocates nothing. Only small storage is kept, and only a few.
class RecycledStorage {
public:
    void Give(std::vector<COLORREF> storage)
    {
        // Storage over 65536 pixels, say 300 x 300 = 90000, is freed rather than kept; 256 x 256
        // just fits.
        if (storage.empty() || storage.size() > kMaxPixels)
            return;
        if (kept_.size() == kKept)
            kept_.erase(kept_.begin());
        kept_.push_back(std::move(storage));
    }

    std::optional<std::vector<COLORREF>> Take(size_t pixels)
    {
        // Newest first, and by exact pixel count, not shape: the storage of a 32 x 8 bitmap serves
        // a 16 x 16 one, both being 256 pixels, because AdoptUnfilled sets width and height anew.
        for (size_t i = kept_.size(); i-- > 0;) {
            if (kept_[i].size() != pixels)
                continue;
            std::vector<COLORREF> storage = std::move(kept_[i]);
            kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
            return storage;
        }
        return std::nullopt;
    }

    void Clear() { kept_.clear(); }

private:
    static constexpr size_t kKept = 8;
    static constexpr size_t kMaxPixels = 64 * 1024;
    std::vector<std::vector<COLORREF>> kept_;
};

RecycledStorage& Recycled()
{
    static RecycledStorage recycled;
    return recycled;
}

}  // namespace

std::vector<COLORREF> Bitmap::TakeStorage()
{
    std::vector<COLORREF> storage = std::move(surface_.pixels);
    // The move takes only the pixels, so width and height are reset with them, and the fill flag
    // is cleared because nothing is left to blacken.
    surface_ = Surface{};
    unfilled_ = false;
    return storage;
}

void Bitmap::AdoptUnfilled(int width, int height, std::vector<COLORREF> storage)
{
    surface_.width = width;
    surface_.height = height;
    surface_.pixels = std::move(storage);
    // The old picture is still in the storage; this flag makes Pixels() blacken it before handing
    // it out.
    unfilled_ = true;
}

void Bitmap::FillBlack()
{
    std::fill(surface_.pixels.begin(), surface_.pixels.end(), kBlack);
    unfilled_ = false;
}

Bitmap* FindBitmap(HGDIOBJ handle) { return Bitmaps().Find(handle); }
Brush* FindBrush(HGDIOBJ handle) { return Brushes().Find(handle); }
Pen* FindPen(HGDIOBJ handle) { return Pens().Find(handle); }
Font* FindFont(HGDIOBJ handle) { return Fonts().Find(handle); }

// A null from the table's lookup stays null when converted to the base pointer, so callers need
// one check only.
ObjectHeader* FindObjectHeader(HGDIOBJ handle)
{
    switch (KindOfHandle(handle)) {
    case HandleKind::Bitmap: return FindBitmap(handle);
    case HandleKind::Brush: return FindBrush(handle);
    case HandleKind::Pen: return FindPen(handle);
    case HandleKind::Font: return FindFont(handle);
    default: return nullptr;
    }
}

HBITMAP AddBitmap(Bitmap bitmap) { return Bitmaps().Add(std::move(bitmap)); }
HBRUSH AddBrush(Brush brush) { return Brushes().Add(std::move(brush)); }
HPEN AddPen(Pen pen) { return Pens().Add(std::move(pen)); }
HFONT AddFont(Font font) { return Fonts().Add(std::move(font)); }

const StockObjects& Stock() { return MutableStock(); }

void ResetObjects()
{
    // Emptying the tables removes the old stock objects too, so every stock handle has to be made
    // again below.
    Bitmaps().Clear();
    Recycled().Clear();
    Brushes().Clear();
    Pens().Clear();
    Fonts().Clear();

    StockObjects& stock = MutableStock();
    // The position is the stock number, WHITE_BRUSH (0) to BLACK_BRUSH (4), since GetStockObject
    // indexes the array with it directly.
    const COLORREF brush_colours[5] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    for (int i = 0; i < 5; ++i)
        stock.brushes[i] = AddBrush(Stocked(Brush{{}, brush_colours[i], false}));
    stock.brushes[NULL_BRUSH] = AddBrush(Stocked(Brush{{}, 0, true}));
    stock.pens[0] = AddPen(Stocked(Pen{{}, PS_SOLID, 0, 0xFFFFFF}));
    stock.pens[1] = AddPen(Stocked(Pen{{}, PS_SOLID, 0, 0x000000}));
    stock.pens[2] = AddPen(Stocked(Pen{{}, PS_NULL, 0, 0x000000}));
    for (int i = 0; i <= COLOR_BTNHIGHLIGHT; ++i)
        stock.system_colours[i] = AddBrush(Stocked(Brush{{}, SystemColour(i), false}));

    Font system;
    system.height = -13;
    system.weight = FW_BOLD;
    system.face = "System";
    stock.system_font = AddFont(Stocked(system));

    stock.default_bitmap = AddBitmap(Stocked(Bitmap(Surface{1, 1, {kBlack}})));
}

HBITMAP NewBitmap(int width, int height, bool mono, int bits_pixel)
{
    if (width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxBitmapPixels)
        return 0;
    const size_t pixels = static_cast<size_t>(width) * height;
    Bitmap bitmap;
    if (std::optional<std::vector<COLORREF>> storage = Recycled().Take(pixels))
        bitmap.AdoptUnfilled(width, height, std::move(*storage));
    else
        bitmap = Bitmap(Surface{width, height, std::vector<COLORREF>(pixels, kBlack)});
    // Set after both branches, because the assignment in the second one replaces the whole bitmap,
    // these fields included.
    bitmap.mono = mono;
    bitmap.bits_pixel = bits_pixel;
    return AddBitmap(std::move(bitmap));
}

size_t LiveObjectCount()
{
    size_t count = 0;
    // Generic, as the four tables are of different types. Right after ResetObjects the sum is 0,
    // for stock objects add nothing.
    auto add = [&count](auto& table) {
        table.ForEach([&count](HGDIOBJ, const auto& object) { count += object.stock ? 0 : 1; });
    };
    add(Bitmaps());
    add(Brushes());
    add(Pens());
    add(Fonts());
    return count;
}

}  // namespace win16::gdi

using namespace win16;
using namespace win16::gdi;

HGDIOBJ GetStockObject(INT fnObject)
{
    const StockObjects& stock = Stock();
    if (fnObject >= WHITE_BRUSH && fnObject <= NULL_BRUSH)
        return stock.brushes[fnObject];
    // Pens are stored from index 0, so the number of WHITE_PEN is subtracted: BLACK_PEN gives 1.
    if (fnObject >= WHITE_PEN && fnObject <= NULL_PEN)
        return stock.pens[fnObject - WHITE_PEN];
    if (fnObject == SYSTEM_FONT)
        return stock.system_font;
    return 0;
}

BOOL DeleteObject(HGDIOBJ hgdiobj)
{
    ObjectHeader* header = FindObjectHeader(hgdiobj);
    if (header == nullptr)
        return FALSE;
    // A stock object reports success but stays. This comes before the selection test, so it also
    // holds while a DC has the object selected.
    if (header->stock)
        return TRUE;
    if (header->selections > 0)
        return FALSE;
    switch (KindOfHandle(hgdiobj)) {
    case HandleKind::Bitmap:
        // The storage is taken while the table still holds the bitmap; once Remove has run, there
        // is no object left to take it from.
        Recycled().Give(FindBitmap(hgdiobj)->TakeStorage());
        Bitmaps().Remove(hgdiobj);
        break;
    case HandleKind::Brush: Brushes().Remove(hgdiobj); break;
    case HandleKind::Pen: Pens().Remove(hgdiobj); break;
    case HandleKind::Font: Fonts().Remove(hgdiobj); break;
    default: return FALSE;
    }
    return TRUE;
}

INT GetObject(HGDIOBJ hgdiobj, INT cbBuffer, LPVOID lpvObject)
{
    const Bitmap* bitmap = FindBitmap(hgdiobj);
    if (bitmap == nullptr || cbBuffer <= 0 || lpvObject == nullptr)
        return 0;
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = static_cast<INT>(bitmap->Width());
    info.bmHeight = static_cast<INT>(bitmap->Height());
    // Rows are rounded up to whole 16-bit words: 17 pixels of 1 bit give (17 + 15) / 16 * 2 = 4
    // bytes, 3 pixels of 24 bits give 87 / 16 * 2 = 10.
    info.bmWidthBytes = static_cast<INT>((bitmap->Width() * bitmap->bits_pixel + 15) / 16 * 2);
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<BYTE>(bitmap->bits_pixel);
    info.bmBits = nullptr;
    // A short buffer gets the leading bytes of the structure, and the result says how many were
    // written.
    const size_t n = std::min(static_cast<size_t>(cbBuffer), sizeof info);
    std::memcpy(lpvObject, &info, n);
    return static_cast<INT>(n);
}
