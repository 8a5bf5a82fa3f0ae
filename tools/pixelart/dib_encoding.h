#pragma once
// 4-bit device-independent bitmaps with the standard palette: the BMP file and the ICO file that
// holds one such bitmap with its transparency mask.
#include <cstdint>
#include <vector>

#include "pixel_picture.h"

namespace pixelart {

std::vector<uint8_t> EncodeBmp(const PixelPicture& picture);
// The key colour becomes transparent: set in the AND mask, black in the colour bitmap.
std::vector<uint8_t> EncodeIco(const PixelPicture& picture);

}  // namespace pixelart
