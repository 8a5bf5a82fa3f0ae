/*
 * Joins an icon's colours and mask into one ARGB array, or gives an empty icon when the sizes do
 * not fit.
 */
#include "win16/host/x11/window_icon.h"

namespace win16::host {

WindowIcon WindowIconFromPixels(int width, int height, std::span<const COLORREF> image, const std::vector<bool>& mask)
{
    const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    if (count == 0 || image.size() != count || mask.size() != count)
        return {};
    WindowIcon icon{width, height, {}};
    icon.argb.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const COLORREF c = image[i];  // 0x00BBGGRR
        const uint32_t red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
        // A COLORREF has red in its low byte: an unmasked 0x00FF8000 becomes 0xFF0080FF.
        icon.argb.push_back(mask[i] ? 0 : 0xFF000000u | (red << 16) | (green << 8) | blue);
    }
    return icon;
}

}  // namespace win16::host
