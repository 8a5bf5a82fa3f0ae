/*
 * Creates bitmaps in a requested format, optionally filled from packed rows, or to suit a DC.
 * Initial bits of any accepted depth are unpacked pixel by pixel into the surface's COLORREF
 * values.
 */
#include "win16/gdi/colour.h"
#include "win16/gdi/device_context.h"
#include "win16/gdi/gdi_objects.h"

namespace win16::gdi {

namespace {

// Bytes per row in the platform's bitmap bits: rows are padded to a WORD.
size_t RowBytes(int width, int bits) { return (static_cast<size_t>(width) * bits + 15) / 16 * 2; }

COLORREF PixelFromBits(const BYTE* row, int x, int bits)
{
    switch (bits) {
    // The leftmost pixel is the highest bit of its byte; with 4 bits, even columns take the high
    // half. The deeper formats store blue first, so the bytes are picked in reverse for RGB.
    case 1: return (row[x / 8] & (0x80 >> (x % 8))) ? kWhite : kBlack;
    case 4: return kStandardColours[(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2]) & 0x0F];
    case 24: return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    case 32: return RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    default: return kBlack;
    }
}

}  // namespace

}  // namespace win16::gdi

using namespace win16::gdi;

HBITMAP CreateBitmap(INT nWidth, INT nHeight, UINT cbPlanes, UINT cbBits, const void* lpvBits)
{
    if (cbPlanes != 1 || (cbBits != 1 && cbBits != 4 && cbBits != 8 && cbBits != 24 && cbBits != 32))
        return 0;
    // FIXME: 8-bit initial bits would need a palette that a device bitmap does not carry.
    if (cbBits == 8 && lpvBits != nullptr)
        return 0;
    const HBITMAP handle = NewBitmap(nWidth, nHeight, cbBits == 1, static_cast<int>(cbBits));
    // A failed creation must leave here, because the lookup below is dereferenced unchecked.
    if (handle == 0 || lpvBits == nullptr)
        return handle;
    win16::Surface& surface = FindBitmap(handle)->PixelsToOverwrite();
    const BYTE* bits = static_cast<const BYTE*>(lpvBits);
    // 17 pixels at 1 bit take (17 + 15) / 16 * 2 = 4 bytes.
    const size_t row_bytes = RowBytes(nWidth, cbBits);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            surface.pixels[static_cast<size_t>(y) * nWidth + x] = PixelFromBits(bits + y * row_bytes, x, cbBits);
    return handle;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, INT nWidth, INT nHeight)
{
    // A zero hdc counts as colour.
    bool mono = false;
    if (hdc != 0) {
        const DeviceContext* dc = FindDC(hdc);
        if (dc == nullptr)
            return 0;
        mono = IsMonoDC(*dc);
    }
    // An empty size still yields a bitmap, a single monochrome pixel, whatever the DC's kind.
    if (nWidth == 0 || nHeight == 0)
        return NewBitmap(1, 1, true, 1);
    return mono ? NewBitmap(nWidth, nHeight, true, 1) : NewBitmap(nWidth, nHeight, false, 32);
}
