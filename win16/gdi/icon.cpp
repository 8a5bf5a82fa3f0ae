/*
 * Decodes ICO data into icons, keeps them in a handle table and draws them through a DC's canvas.
 * CreateIconFromIco and SystemIcon both end in AddIcon, and DrawIcon looks the handle up again.
 * System icons are painted on first request and their handles remembered by number, so the table
 * and that map must be cleared together.
 */
#include "win16/gdi/icon.h"

#include <map>
#include <span>

#include "win16/core/handle_table.h"
#include "win16/gdi/device_context.h"
#include "win16/gdi/dib.h"
#include "win16/gdi/system_icons.h"

namespace win16::gdi {

namespace {

HandleTable<Icon, HandleKind::Icon>& Icons()
{
    static HandleTable<Icon, HandleKind::Icon> table;
    return table;
}

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;

std::map<int, HICON>& SystemIcons()
{
    static std::map<int, HICON> icons;
    return icons;
}

}  // namespace

const Icon* FindIcon(HICON hicon) { return Icons().Find(hicon); }
HICON AddIcon(Icon icon) { return Icons().Add(std::move(icon)); }
size_t LiveIconCount() { return Icons().LiveCount(); }

void ResetIcons()
{
    Icons().Clear();
    // The remembered handles refer to the table just emptied; left in the map, SystemIcon would go
    // on returning them.
    SystemIcons().clear();
}

HICON SystemIcon(int id)
{
    if (auto it = SystemIcons().find(id); it != SystemIcons().end())
        return it->second;
    std::optional<Icon> icon = PaintSystemIcon(id);
    if (!icon)
        return 0;
    const HICON handle = AddIcon(std::move(*icon));
    // A handle of 0 is not remembered, so the next call tries again.
    if (handle != 0)
        SystemIcons().emplace(id, handle);
    return handle;
}

std::optional<Icon> DecodeIco(const uint8_t* data, size_t size)
{
    if (data == nullptr)
        return std::nullopt;
    const std::span<const uint8_t> file(data, size);
    if (size < kDirectorySize || ReadU16(file, 0) != 0 || ReadU16(file, 2) != 1)
        return std::nullopt;
    const size_t count = ReadU16(file, 4);
    // The whole directory must be present: two entries need 6 + 2 * 16 = 38 bytes.
    if (count == 0 || kDirectorySize + count * kEntrySize > size)
        return std::nullopt;

    // The 32 x 32 entry first, then the others in file order.
    std::vector<size_t> order;
    // Entries of 16, 32 and 48 pixels are tried in the order 1, 0, 2. Of several 32 x 32 entries
    // the last in the file comes first.
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + kDirectorySize + i * kEntrySize;
        if (e[0] == 32 && e[1] == 32)
            order.insert(order.begin(), i);
        else
            order.push_back(i);
    }
    for (size_t i : order) {
        const size_t entry = kDirectorySize + i * kEntrySize;
        const uint32_t length = ReadU32(file, entry + 8);
        const uint32_t offset = ReadU32(file, entry + 12);
        // Compared by subtraction, as the 32-bit sum could wrap: offset 0x20 plus length
        // 0xFFFFFFF0 would give 0x10 and seem to fit. An entry that fails here or below is
        // skipped, and the next one is tried.
        if (offset > size || length > size - offset)
            continue;
        const std::span<const uint8_t> image_data = file.subspan(offset, length);
        std::optional<DibImage> image = DecodeDib(image_data, 0, std::nullopt, 2);
        if (!image)
            continue;
        // The mask is read from where the colour image ended, so the image has to be decoded
        // first.
        std::optional<std::vector<bool>> mask = DecodeDibMask(image_data, image->end, image->width, image->height);
        if (!mask)
            continue;
        return Icon{image->width, image->height, std::move(image->pixels), std::move(*mask)};
    }
    return std::nullopt;
}

HICON CreateIconFromIco(const uint8_t* data, size_t size)
{
    std::optional<Icon> icon = DecodeIco(data, size);
    return icon ? AddIcon(std::move(*icon)) : 0;
}

}  // namespace win16::gdi

using namespace win16::gdi;

BOOL DrawIcon(HDC hdc, INT x, INT y, HICON hicon)
{
    const DeviceContext* dc = FindDC(hdc);
    const Icon* icon = FindIcon(hicon);
    std::optional<Canvas> canvas = CanvasOf(hdc);
    if (dc == nullptr || icon == nullptr || !canvas)
        return FALSE;
    // Only the position goes through the mapping; the icon keeps its own size in device pixels.
    const Point at = dc->mapping.ToDevice({x, y});
    win16::Surface& pixels = canvas->Pixels();
    canvas->ForEachVisible(Box::Sized(at.x, at.y, icon->width, icon->height), [&](const Box& part) {
        // This has to come before the loop, which reads the old pixels wherever the mask is set.
        canvas->BeforeWrite(part, true);
        for (int sy = part.top; sy < part.bottom; ++sy)
            for (int sx = part.left; sx < part.right; ++sx) {
                // The part is in surface coordinates, so the canvas origin and the icon's position
                // come off: with origin (100, 50), position (10, 5) and width 32, surface pixel
                // (112, 56) is icon pixel (2, 1), index 34.
                const size_t i = static_cast<size_t>(sy - canvas->OriginY() - at.y) * icon->width +
                                 (sx - canvas->OriginX() - at.x);
                COLORREF& d = pixels.pixels[static_cast<size_t>(sy) * pixels.width + sx];
                // Where the mask is false, black (0) xor the image gives the image itself; where
                // it is true, an image value of 0 leaves the screen as it was and other values
                // invert bits of it.
                d = (icon->mask[i] ? d : kBlack) ^ canvas->Realize(icon->image[i]);
            }
        canvas->Touched(part);
    });
    return TRUE;
}
