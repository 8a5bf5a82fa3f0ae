/*
 * Combines a rectangle of a destination surface with a pattern colour and, where the raster
 * operation reads one, a source rectangle. BitBlt and PatBlt turn logical coordinates into an
 * ordered device box and pass it to Blit. Blit finds the canvases, settles the pattern, works out
 * the offset from destination to source pixels, and runs one row combiner over the visible parts.
 * When both sides share a surface, the source is copied out first. GetPixel and SetPixel go around
 * this path and reach a single visible pixel.
 */
#include <algorithm>
#include <cstring>
#include <optional>

#include "win16/gdi/blit.h"
#include "win16/gdi/blit_rows.h"
#include "win16/gdi/device_context.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/raster_op.h"

namespace win16::gdi {

namespace {

// The colours come from different DCs. A monochrome source takes the destination's background for
// white and its text colour for black; a colour source going to monochrome turns white where it
// equals the source DC's own background, and black elsewhere. Surfaces of one kind need no
// conversion.
SourceConversion ConversionBetween(const DeviceContext& src, const Canvas& from, const DeviceContext& dst,
                                   const Canvas& to)
{
    SourceConversion c;
    if (from.Mono() && !to.Mono()) {
        c.one = Rgb24(dst.bk_colour);
        c.zero = Rgb24(dst.text_colour);
        // A monochrome surface holds only black and white, which these colours leave as they are.
        if (c.one != kWhite || c.zero != kBlack)
            c.kind = SourceConversion::Kind::MonoToColour;
    } else if (!from.Mono() && to.Mono()) {
        c.kind = SourceConversion::Kind::ColourToMono;
        c.background = Rgb24(src.bk_colour);
    }
    return c;
}

// Applies the combiner to a part (surface coordinates of out) whose source pixel (x, y) is
// (x + dx, y + dy) of in. Rows that follow one another in both surfaces go as one run.
void CombinePart(const RowCombiner& combine, Surface& out, const Box& part, const Surface* in, int dx, int dy)
{
    // The part must already be clipped to both surfaces, since nothing here checks that the
    // computed pointers stay inside the pixels.
    const int width = part.Width();
    COLORREF* d = out.pixels.data() + static_cast<size_t>(part.top) * out.width + part.left;
    if (in == nullptr) {
        if (width == out.width) {
            combine(d, nullptr, width * part.Height());
            return;
        }
        for (int y = part.top; y < part.bottom; ++y, d += out.width)
            combine(d, nullptr, width);
        return;
    }
    const COLORREF* s = in->pixels.data() + static_cast<size_t>(part.top + dy) * in->width + (part.left + dx);
    if (width == out.width && width == in->width) {
        combine(d, s, width * part.Height());
        return;
    }
    if (combine.PlainCopy()) {
        // Row after row straight into the library's copy, as the frame-sized copies to and from
        // the screen are.
        for (int y = part.top; y < part.bottom; ++y, d += out.width, s += in->width)
            std::memcpy(d, s, static_cast<size_t>(width) * sizeof(COLORREF));
        return;
    }
    for (int y = part.top; y < part.bottom; ++y, d += out.width, s += in->width)
        combine(d, s, width);
}

// The canvas and device point of a logical point, when it lies in what the DC may draw on.
struct VisiblePixel {
    Canvas canvas;
    Point at;
};

// Nothing comes back for an unknown DC, a DC without a canvas, or a point that is clipped away.
std::optional<VisiblePixel> VisiblePixelOf(HDC hdc, INT x, INT y)
{
    const DeviceContext* dc = FindDC(hdc);
    std::optional<Canvas> canvas = CanvasOf(hdc);
    if (dc == nullptr || !canvas)
        return std::nullopt;
    const Point p = dc->mapping.ToDevice({x, y});
    if (!canvas->Visible(p.x, p.y))
        return std::nullopt;
    return VisiblePixel{*canvas, p};
}

}  // namespace

Box DeviceBox(HDC hdc, int left, int top, int right, int bottom)
{
    const DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr)
        return {};
    // Both corners are mapped and then sorted, because a negative extent or a flipped axis can
    // swap them.
    const Point a = dc->mapping.ToDevice({left, top});
    const Point b = dc->mapping.ToDevice({right, bottom});
    return Box{a.x, a.y, b.x, b.y}.Normalized();
}

bool Blit(HDC hdcDest, const Box& device, HDC hdcSrc, Point src_origin, uint8_t rop,
          const std::optional<COLORREF>& pattern)
{
    DeviceContext* dst = FindDC(hdcDest);
    if (dst == nullptr)
        return false;
    // The source handle is looked up just for operations that read it, so PatBlt can pass 0. Equal
    // handles reuse the dst pointer, which is how the overload below recognises a blit within one
    // DC.
    const DeviceContext* src = nullptr;
    if (RopUsesSource(rop))
        src = hdcSrc == hdcDest ? dst : FindDC(hdcSrc);
    return Blit(*dst, device, src, src_origin, rop, pattern);
}

bool Blit(DeviceContext& dst, const Box& device, const DeviceContext* src, Point src_origin, uint8_t rop,
          const std::optional<COLORREF>& pattern)
{
    const bool reads_source = RopUsesSource(rop);
    // A source that is the destination itself is read before it is written.
    std::optional<Canvas> to = reads_source && src == &dst ? CanvasOf(dst) : CanvasToWrite(dst);
    if (!to)
        return false;

    COLORREF p = 0;
    if (RopUsesPattern(rop)) {
        COLORREF colour = 0;
        if (pattern) {
            colour = *pattern;
        } else {
            // A brush that cannot be found counts as hollow: the call succeeds and draws nothing,
            // even if the operation also reads a source.
            const Brush* brush = FindBrush(dst.brush);
            if (brush == nullptr || brush->hollow)
                return true;  // a hollow brush paints nothing
            colour = brush->colour;
        }
        p = to->Realize(colour);
    }

    if (reads_source && src == nullptr)
        return false;
    // One DC on both sides is asked for its area once.
    const std::optional<Canvas> other = reads_source && src != &dst ? CanvasOf(*src) : std::nullopt;
    if (reads_source && src != &dst && !other)
        return false;
    // Points into to or other, so both must live until the drawing is done.
    const Canvas* from = !reads_source ? nullptr : src == &dst ? &*to : &*other;

    // The source of destination surface pixel (x, y) is (x + dx, y + dy) on the source surface.
    int dx = 0;
    int dy = 0;
    Box source_bounds;
    const Surface* source_pixels = nullptr;
    Surface snapshot;
    SourceConversion convert;
    if (reads_source) {
        // Example: src_origin.x 10, source origin 0, device.left 100 and destination origin 20
        // give dx = -110, so destination column 120 reads source column 10.
        dx = src_origin.x + from->OriginX() - (device.left + to->OriginX());
        dy = src_origin.y + from->OriginY() - (device.top + to->OriginY());
        const Surface& s = from->Pixels();
        // The source surface's extent in destination coordinates. Parts are cut to it below, so
        // pixels with no source behind them stay as they were. With dx = -110 and a width of 50,
        // it covers columns 110 to 159.
        source_bounds = Box{0, 0, s.width, s.height}.Offset(-dx, -dy);
        source_pixels = &s;
        convert = ConversionBetween(*src, *from, dst, *to);
        // Surfaces are compared rather than DCs, since two DCs can draw on the same one. The row
        // combiner does not allow its source and destination to overlap.
        if (&s == &to->Pixels()) {
            // Reading and writing one surface: take the source first so overlaps copy correctly.
            const Box area =
                device.Offset(to->OriginX() + dx, to->OriginY() + dy).Intersect({0, 0, s.width, s.height});
            // The source rectangle lies wholly outside the surface, so there is nothing to copy
            // and the call still succeeds.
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
            // The bounds need the old dx and dy, so they are set before the shift to snapshot
            // coordinates. With area.left 30 and dx 20 they start at column 10; dx then becomes
            // -10, and column 10 reads snapshot column 0.
            source_bounds = area.Offset(-dx, -dy);
            dx -= area.left;
            dy -= area.top;
            source_pixels = &snapshot;
        }
    }

    const RowCombiner combine = RowCombiner::For(rop, p, convert);
    const bool reads_destination = RopUsesDestination(rop);
    Surface& out = to->Pixels();
    to->ForEachVisible(device, [&](Box part) {
        if (reads_source)
            part = part.Intersect(source_bounds);
        if (part.Empty())
            return;
        // Runs before the pixels change and is told whether the operation reads the old ones.
        // Touched follows with the same clipped part.
        to->BeforeWrite(part, reads_destination);
        CombinePart(combine, out, part, source_pixels, dx, dy);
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
    const DeviceContext* src = nullptr;
    Point src_origin;
    // An operation without a source ignores hdcSrc, even an invalid one. Just the origin goes
    // through the source mapping; the size comes from the destination, so nothing is stretched.
    if (RopUsesSource(rop)) {
        src = FindDC(hdcSrc);
        if (src == nullptr)
            return FALSE;
        src_origin = src->mapping.ToDevice({nXSrc, nYSrc});
    }
    DeviceContext* dst = FindDC(hdcDest);
    if (dst == nullptr)
        return FALSE;
    const Point a = dst->mapping.ToDevice({nXDest, nYDest});
    // The far corner is mapped as a point of its own, so the device size follows the destination's
    // mapping.
    const Point b = dst->mapping.ToDevice({nXDest + nWidth, nYDest + nHeight});
    const Box device = Box{a.x, a.y, b.x, b.y}.Normalized();
    return Blit(*dst, device, src, src_origin, rop) ? TRUE : FALSE;
}

BOOL PatBlt(HDC hdc, INT nLeftRect, INT nTopRect, INT nWidth, INT nHeight, DWORD fdwRop)
{
    const uint8_t rop = RopIndex(fdwRop);
    // There is no source DC to offer, so an operation that reads one is refused.
    if (RopUsesSource(rop))
        return FALSE;
    const Box device = DeviceBox(hdc, nLeftRect, nTopRect, nLeftRect + nWidth, nTopRect + nHeight);
    return Blit(hdc, device, 0, {}, rop) ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, INT nXPos, INT nYPos)
{
    const std::optional<VisiblePixel> pixel = VisiblePixelOf(hdc, nXPos, nYPos);
    // Stored colours have a zero top byte, so this value cannot be mistaken for a pixel.
    if (!pixel)
        return 0xFFFFFFFF;
    const Canvas& canvas = pixel->canvas;
    // The pixels are indexed in surface coordinates, hence the canvas origin is added to the
    // device point.
    return canvas.Pixels().At(pixel->at.x + canvas.OriginX(), pixel->at.y + canvas.OriginY());
}

COLORREF SetPixel(HDC hdc, INT nXPos, INT nYPos, COLORREF clrref)
{
    std::optional<VisiblePixel> pixel = VisiblePixelOf(hdc, nXPos, nYPos);
    if (!pixel)
        return 0xFFFFFFFF;
    // The caller gets the colour as the canvas realized it, which can differ from clrref. Plot
    // takes the device point without the origin.
    const COLORREF stored = pixel->canvas.Realize(clrref);
    pixel->canvas.Plot(pixel->at.x, pixel->at.y, stored);
    return stored;
}
