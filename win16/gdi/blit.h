#pragma once
// The raster-operation engine behind BitBlt, PatBlt and the rectangle fills.
#include <optional>

#include "win16/gdi/box.h"
#include "win16/gdi/mapping.h"

namespace win16::gdi {

struct DeviceContext;

// Applies rop over a device rectangle of hdcDest. When the operation reads a source, it comes
// from hdcSrc starting at src_origin (device coordinates of hdcSrc). The pattern is the given
// colour, or the brush selected into hdcDest when none is given.
bool Blit(HDC hdcDest, const Box& device, HDC hdcSrc, Point src_origin, uint8_t rop,
          const std::optional<COLORREF>& pattern = std::nullopt);
// The same with the DCs already found; src may be dst itself, and is not read when the operation
// has no source.
bool Blit(DeviceContext& dst, const Box& device, const DeviceContext* src, Point src_origin, uint8_t rop,
          const std::optional<COLORREF>& pattern = std::nullopt);

// A logical rectangle of the DC in device coordinates, ordered.
Box DeviceBox(HDC hdc, int left, int top, int right, int bottom);

}  // namespace win16::gdi
