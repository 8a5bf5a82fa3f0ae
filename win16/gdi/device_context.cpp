/*
 * Keeps the table of device contexts and turns an HDC into something to draw on: the framebuffer
 * clipped to a reported area, or the pixels of the selected bitmap. The exported calls at the end
 * look the DC up and swap its objects or attributes, handing back the previous value. Selecting
 * also keeps two records in the objects themselves, the selection count and a bitmap's
 * selected_into, and deleting a DC undoes both. Stock() supplies the first selections, so a DC has
 * usable objects from the start.
 */
#include "win16/gdi/device_context.h"

#include <utility>

#include "win16/core/handle_table.h"
#include "win16/gdi/gdi_objects.h"

namespace win16::gdi {

namespace {

HandleTable<DeviceContext, HandleKind::DC>& DCs()
{
    static HandleTable<DeviceContext, HandleKind::DC> table;
    return table;
}

// Stock objects are never deleted, so only the selections of other objects are counted.
void Hold(HGDIOBJ object, int delta)
{
    // A handle of 0, such as a screen DC's bitmap, finds no header and is passed over.
    if (ObjectHeader* header = FindObjectHeader(object); header != nullptr && !header->stock)
        header->selections += delta;
}

// A new DC holds the default brush, pen and font (and, for memory DCs, the default bitmap), all
// of them stock objects.
HDC AddDC(DeviceContext dc)
{
    const HDC hdc = DCs().Add(std::move(dc));
    if (hdc == 0)
        return 0;
    DeviceContext& added = *DCs().Find(hdc);
    const StockObjects& stock = Stock();
    added.brush = stock.brushes[WHITE_BRUSH];
    // The pens are stored from WHITE_PEN on, so BLACK_PEN (7) less WHITE_PEN (6) gives index 1.
    added.pen = stock.pens[BLACK_PEN - WHITE_PEN];
    added.font = stock.system_font;
    if (!added.IsScreen())
        added.bitmap = stock.default_bitmap;
    return hdc;
}

// The dc reference points into the table, so the entry is removed last, after its selections are
// given back.
void Release(HDC hdc, DeviceContext& dc)
{
    for (HGDIOBJ object : {dc.brush, dc.pen, dc.font, dc.bitmap})
        Hold(object, -1);
    if (Bitmap* bitmap = FindBitmap(dc.bitmap); bitmap != nullptr && bitmap->selected_into == hdc)
        bitmap->selected_into = 0;
    DCs().Remove(hdc);
}

}  // namespace

DeviceContext* FindDC(HDC hdc) { return DCs().Find(hdc); }

bool IsMonoDC(const DeviceContext& dc)
{
    if (dc.IsScreen())
        return false;
    const Bitmap* bitmap = FindBitmap(dc.bitmap);
    return bitmap == nullptr || bitmap->mono;
}

std::optional<Canvas> CanvasOf(HDC hdc)
{
    const DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr)
        return std::nullopt;
    return CanvasOf(*dc);
}

std::optional<Canvas> CanvasOf(const DeviceContext& dc)
{
    if (dc.IsScreen()) {
        const ScreenArea& area = dc.area();
        return std::optional<Canvas>(std::in_place, ScreenPixels(), area.origin, area.visible);
    }
    Bitmap* bitmap = FindBitmap(dc.bitmap);
    if (bitmap == nullptr)
        return std::nullopt;
    return std::optional<Canvas>(std::in_place, bitmap->Pixels(), bitmap->mono);
}

std::optional<Canvas> CanvasToWrite(DeviceContext& dc)
{
    if (dc.IsScreen())
        return CanvasOf(dc);
    Bitmap* bitmap = FindBitmap(dc.bitmap);
    if (bitmap == nullptr)
        return std::nullopt;
    bool* owed = nullptr;
    // Unlike Pixels(), which CanvasOf calls, this does not write the owed black; the flag goes
    // along in the canvas for BeforeWrite to settle.
    Surface& pixels = bitmap->PixelsOwingFill(owed);
    return std::optional<Canvas>(std::in_place, pixels, bitmap->mono, owed);
}

void ResetDCs()
{
    // Selection counts are not lowered here, so the objects have to be reset as well, as ResetGdi
    // does.
    DCs().Clear();
}

HDC CreateScreenDC(ScreenAreaSource area)
{
    // A DC counts as a screen DC by having a source, so an empty one would make a memory DC
    // without a bitmap.
    if (!area)
        return 0;
    DeviceContext dc;
    dc.area = std::move(area);
    return AddDC(std::move(dc));
}

BOOL DeleteScreenDC(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr || !dc->IsScreen())
        return FALSE;
    Release(hdc, *dc);
    return TRUE;
}

size_t LiveDCCount() { return DCs().LiveCount(); }

namespace {

// Swaps the DC's object of one kind; returns the previous one.
HGDIOBJ Swap(HGDIOBJ& slot, HGDIOBJ object)
{
    const HGDIOBJ previous = slot;
    // Selecting the object already held leaves the counts as they are.
    if (previous == object)
        return previous;
    Hold(object, +1);
    Hold(previous, -1);
    slot = object;
    return previous;
}

HGDIOBJ SelectInto(HDC hdc, HGDIOBJ object)
{
    DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr)
        return 0;
    switch (KindOfHandle(object)) {
    case HandleKind::Brush:
        return FindBrush(object) ? Swap(dc->brush, object) : 0;
    case HandleKind::Pen:
        return FindPen(object) ? Swap(dc->pen, object) : 0;
    case HandleKind::Font:
        return FindFont(object) ? Swap(dc->font, object) : 0;
    case HandleKind::Bitmap: {
        Bitmap* bitmap = FindBitmap(object);
        if (bitmap == nullptr || dc->IsScreen())
            return 0;
        // A bitmap belongs to one memory DC at a time, except the stock one, which every fresh
        // memory DC shares. Selecting it again into the same DC is allowed.
        if (!bitmap->stock && bitmap->selected_into != 0 && bitmap->selected_into != hdc)
            return 0;
        // The old owner mark is cleared before the new one is set: when both are the same bitmap,
        // it ends up marked with hdc.
        if (Bitmap* previous = FindBitmap(dc->bitmap); previous != nullptr && previous->selected_into == hdc)
            previous->selected_into = 0;
        if (!bitmap->stock)
            bitmap->selected_into = hdc;
        return Swap(dc->bitmap, object);
    }
    default:
        return 0;
    }
}

// One of a DC's attributes, and its exchange for a new value; 0 for an unknown DC.
template <typename T>
T AttributeOf(HDC hdc, T DeviceContext::*attribute)
{
    const DeviceContext* dc = FindDC(hdc);
    return dc == nullptr ? T{} : dc->*attribute;
}

template <typename T>
T ExchangeAttribute(HDC hdc, T DeviceContext::*attribute, T value)
{
    DeviceContext* dc = FindDC(hdc);
    return dc == nullptr ? T{} : std::exchange(dc->*attribute, value);
}

}  // namespace

}  // namespace win16::gdi

using namespace win16::gdi;

HDC CreateCompatibleDC(HDC hdc)
{
    // The given DC only has to exist, or be 0; nothing is copied from it.
    if (hdc != 0 && FindDC(hdc) == nullptr)
        return 0;
    return AddDC(DeviceContext{});
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    // Screen DCs are refused here and end through DeleteScreenDC.
    if (dc == nullptr || dc->IsScreen())
        return FALSE;
    Release(hdc, *dc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) { return SelectInto(hdc, hgdiobj); }

COLORREF SetBkColor(HDC hdc, COLORREF clrref) { return ExchangeAttribute(hdc, &DeviceContext::bk_colour, clrref); }

COLORREF GetBkColor(HDC hdc) { return AttributeOf(hdc, &DeviceContext::bk_colour); }

COLORREF SetTextColor(HDC hdc, COLORREF clrref) { return ExchangeAttribute(hdc, &DeviceContext::text_colour, clrref); }

COLORREF GetTextColor(HDC hdc) { return AttributeOf(hdc, &DeviceContext::text_colour); }

INT SetBkMode(HDC hdc, INT fnBkMode)
{
    // Any other mode changes nothing and returns 0, which is neither mode's value.
    if (fnBkMode != TRANSPARENT && fnBkMode != OPAQUE)
        return 0;
    return static_cast<INT>(ExchangeAttribute(hdc, &DeviceContext::bk_mode, static_cast<int>(fnBkMode)));
}

INT GetBkMode(HDC hdc) { return static_cast<INT>(AttributeOf(hdc, &DeviceContext::bk_mode)); }
