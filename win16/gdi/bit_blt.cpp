#include <algorithm>

#include "win16/gdi/blit.h"
#include "win16/gdi/device_context.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/raster_op.h"

namespace win16::gdi {

namespace {

// How source pixels become destination pixels when the two surfaces differ in kind.
struct SourceConversion {
    enum class Kind { None, MonoToColour, ColourToMono } kind = Kind::None;
    COLORREF one = kWhite;   // mono -> colour: what a white (1) pixel becomes
    COLORREF zero = kBlack;  // mono -> colour: what a black (0) pixel becomes
    COLORREF background = kWhite;  // colour -> mono: the colour that becomes white

};

// One row of pixels; the conversion is chosen outside the loop so each loop stays simple.
template <typename Convert>
void CombineRow(COLORREF* d, const COLORREF* s, int count, const RopEvaluator& rop, COLORREF p, Convert convert)
{
    for (int i = 0; i < count; ++i)
        d[i] = Rgb24(rop(p, convert(s[i]), d[i]));
}

void CombineRow(COLORREF* d, const COLORREF* s, int count, const RopEvaluator& rop, COLORREF p,
                const SourceConversion& c)
{
    switch (c.kind) {
    case SourceConversion::Kind::MonoToColour:
        CombineRow(d, s, count, rop, p, [one = c.one, zero = c.zero](COLORREF v) { return v != kBlack ? one : zero; });
        break;
    case SourceConversion::Kind::ColourToMono:
        CombineRow(d, s, count, rop, p, [bk = c.background](COLORREF v) { return v == bk ? kWhite : kBlack; });
        break;
    case SourceConversion::Kind::None:
        CombineRow(d, s, count, rop, p, [](COLORREF v) { return v; });
        break;
    }
}

void CombineRow(COLORREF* d, int count, const RopEvaluator& rop, COLORREF p)
{
    for (int i = 0; i < count; ++i)
        d[i] = Rgb24(rop(p, 0, d[i]));
}

SourceConversion ConversionBetween(const DeviceContext& src, const Canvas& from, const DeviceContext& dst,
                                   const Canvas& to)
{
    SourceConversion c;
    if (from.Mono() && !to.Mono()) {
        c.kind = SourceConversion::Kind::MonoToColour;
        c.one = Rgb24(dst.bk_colour);
        c.zero = Rgb24(dst.text_colour);
    } else if (!from.Mono() && to.Mono()) {
        c.kind = SourceConversion::Kind::ColourToMono;
        c.background = Rgb24(src.bk_colour);
    }
    return c;
}

}  // namespace

Box DeviceBox(HDC hdc, int left, int top, int right, int bottom)
{
    const DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr)
        return {};
    const Point a = dc->mapping.ToDevice({left, top});
    const Point b = dc->mapping.ToDevice({right, bottom});
    return Box{a.x, a.y, b.x, b.y}.Normalized();
}

bool Blit(HDC hdcDest, const Box& device, HDC hdcSrc, Point src_origin, uint8_t rop, std::optional<COLORREF> pattern)
{
    DeviceContext* dst = FindDC(hdcDest);
    std::optional<Canvas> to = CanvasOf(hdcDest);
    if (dst == nullptr || !to)
        return false;

    COLORREF p = 0;
    if (RopUsesPattern(rop)) {
        if (!pattern) {
            const Brush* brush = FindBrush(dst->brush);
            if (brush == nullptr || brush->hollow)
                return true;  // a hollow brush paints nothing
            pattern = brush->colour;
        }
        p = to->Realize(*pattern);
    }

    const bool reads_source = RopUsesSource(rop);
    const DeviceContext* src = nullptr;
    std::optional<Canvas> from;
    if (reads_source) {
        src = FindDC(hdcSrc);
        from = CanvasOf(hdcSrc);
        if (src == nullptr || !from)
            return false;
    }

    // The source of destination surface pixel (x, y) is (x + dx, y + dy) on the source surface.
    int dx = 0;
    int dy = 0;
    Box source_bounds;
    const Surface* source_pixels = nullptr;
    Surface snapshot;
    SourceConversion convert;
    if (reads_source) {
        dx = src_origin.x + from->OriginX() - (device.left + to->OriginX());
        dy = src_origin.y + from->OriginY() - (device.top + to->OriginY());
        const Surface& s = from->Pixels();
        source_bounds = Box{0, 0, s.width, s.height}.Offset(-dx, -dy);
        source_pixels = &s;
        convert = ConversionBetween(*src, *from, *dst, *to);
        if (&s == &to->Pixels()) {
            // Reading and writing one surface: take the source first so overlaps copy correctly.
            const Box area =
                device.Offset(to->OriginX() + dx, to->OriginY() + dy).Intersect({0, 0, s.width, s.height});
            if (area.Empty())
                return true;
            snapshot.width = area.Width();
            snapshot.height = area.Height();
            snapshot.pixels.resize(static_cast<size_t>(snapshot.width) * snapshot.height);
            for (int y = area.top; y < area.bottom; ++y) {
                const COLORREF* row = s.pixels.data() + static_cast<size_t>(y) * s.width;
                std::copy(row + area.left, row + area.right,
                          snapshot.pixels.data() + static_cast<size_t>(y - area.top) * snapshot.width);
            }
            source_bounds = area.Offset(-dx, -dy);
            dx -= area.left;
            dy -= area.top;
            source_pixels = &snapshot;
        }
    }

    const bool plain_copy = rop == RopIndex(SRCCOPY) && convert.kind == SourceConversion::Kind::None;
    const RopEvaluator evaluate(rop);
    Surface& out = to->Pixels();
    to->ForEachVisible(device, [&](Box part) {
        if (reads_source)
            part = part.Intersect(source_bounds);
        if (part.Empty())
            return;
        for (int y = part.top; y < part.bottom; ++y) {
            COLORREF* d = out.pixels.data() + static_cast<size_t>(y) * out.width;
            const COLORREF* source_row =
                reads_source ? source_pixels->pixels.data() + static_cast<size_t>(y + dy) * source_pixels->width
                             : nullptr;
            if (!reads_source)
                CombineRow(d + part.left, part.Width(), evaluate, p);
            else if (plain_copy)
                std::copy(source_row + part.left + dx, source_row + part.right + dx, d + part.left);
            else
                CombineRow(d + part.left, source_row + part.left + dx, part.Width(), evaluate, p, convert);
        }
        to->Touched(part);
    });
    return true;
}

}  // namespace win16::gdi

using namespace win16::gdi;

BOOL BitBlt(HDC hdcDest, INT nXDest, INT nYDest, INT nWidth, INT nHeight, HDC hdcSrc, INT nXSrc, INT nYSrc,
            DWORD dwRop)
{
    const uint8_t rop = RopIndex(dwRop);
    Point src_origin;
    if (RopUsesSource(rop)) {
        const DeviceContext* src = FindDC(hdcSrc);
        if (src == nullptr)
            return FALSE;
        src_origin = src->mapping.ToDevice({nXSrc, nYSrc});
    }
    const Box device = DeviceBox(hdcDest, nXDest, nYDest, nXDest + nWidth, nYDest + nHeight);
    return Blit(hdcDest, device, hdcSrc, src_origin, rop) ? TRUE : FALSE;
}

BOOL PatBlt(HDC hdc, INT nLeftRect, INT nTopRect, INT nWidth, INT nHeight, DWORD fdwRop)
{
    const uint8_t rop = RopIndex(fdwRop);
    if (RopUsesSource(rop))
        return FALSE;
    const Box device = DeviceBox(hdc, nLeftRect, nTopRect, nLeftRect + nWidth, nTopRect + nHeight);
    return Blit(hdc, device, 0, {}, rop) ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, INT nXPos, INT nYPos)
{
    const DeviceContext* dc = FindDC(hdc);
    std::optional<Canvas> canvas = CanvasOf(hdc);
    if (dc == nullptr || !canvas)
        return 0xFFFFFFFF;
    const Point p = dc->mapping.ToDevice({nXPos, nYPos});
    if (!canvas->Visible(p.x, p.y))
        return 0xFFFFFFFF;
    const Surface& s = canvas->Pixels();
    return s.At(p.x + canvas->OriginX(), p.y + canvas->OriginY());
}

COLORREF SetPixel(HDC hdc, INT nXPos, INT nYPos, COLORREF clrref)
{
    const DeviceContext* dc = FindDC(hdc);
    std::optional<Canvas> canvas = CanvasOf(hdc);
    if (dc == nullptr || !canvas)
        return 0xFFFFFFFF;
    const Point p = dc->mapping.ToDevice({nXPos, nYPos});
    if (!canvas->Visible(p.x, p.y))
        return 0xFFFFFFFF;
    const COLORREF stored = canvas->Realize(clrref);
    canvas->Plot(p.x, p.y, stored);
    return stored;
}
