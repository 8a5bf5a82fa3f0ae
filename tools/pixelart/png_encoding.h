#pragma once
// The icon as a PNG for desktops that show program icons: RGBA, the key colour transparent.
#include <cstdint>
#include <vector>

#include "pixel_picture.h"

namespace pixelart {

std::vector<uint8_t> EncodeRgbaPng(const PixelPicture& picture);

}  // namespace pixelart
