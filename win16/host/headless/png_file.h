#pragma once
// Screen pictures as PNG files (libpng): snapshots out, desktop pictures in.
#include <stdexcept>
#include <string>

#include "win16/core/surface.h"
#include "win16/host/frame.h"

namespace win16::host {

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline PixelView ViewOf(const Surface& surface)
{
    return PixelView{surface.width, surface.height, surface.pixels.data()};
}

// An 8-bit RGB file of the picture. Throws PngError naming the file when it cannot be written.
void WritePng(const PixelView& picture, const std::string& path);
inline void WritePng(const Surface& surface, const std::string& path) { WritePng(ViewOf(surface), path); }

// Any PNG (palette, grey, 16-bit, with alpha: composed on black). Throws PngError naming the file.
Surface ReadPng(const std::string& path);

}  // namespace win16::host
