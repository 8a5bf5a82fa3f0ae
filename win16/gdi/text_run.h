#pragma once
// Drawing one line of text in a DC's selected font, in device coordinates. TextOut and DrawText
// both lay their lines out with these.
#include <string_view>
#include <vector>

#include "win16/gdi/canvas.h"
#include "win16/gdi/device_context.h"
#include "win16/gdi/realized_font.h"

namespace win16::gdi {

struct TextFace {
    RealizedFont* font = nullptr;
    bool underline = false;
    bool strikeout = false;
};

// The DC's selected font at the DC's scale; font is nullptr when no font file can be found.
TextFace FaceOf(const DeviceContext& dc);

// Width of an ANSI text in device pixels.
int TextWidth(RealizedFont& font, std::string_view text);

// Draws text with the top-left of its cell at device (x, y) in the DC's text colour, after
// filling the cell with the background colour when the background mode is OPAQUE. underlined,
// when given, marks single characters to underline (the '&' prefixes of DrawText).
void DrawRun(Canvas& canvas, const DeviceContext& dc, const TextFace& face, int x, int y, std::string_view text,
             const std::vector<bool>* underlined = nullptr);

}  // namespace win16::gdi
