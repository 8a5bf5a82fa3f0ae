/*
 * Draws the classic window frame and tells which part of it a screen point hits. Painting, hit
 * testing and SystemMenuBoxRect all take their rectangles from LayoutOf, so what is drawn and what
 * can be clicked stay in step. The layout is in window coordinates: painting uses it directly on
 * the window DC, while the other two convert to or from screen coordinates with the window's
 * top-left corner.
 */
#include "win16/user/nonclient_frame.h"

#include <algorithm>

#include "win16/gdi.h"
#include "win16/user/classic_painter.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// The parts of a frame, in window coordinates ((0, 0) is the window's top-left corner). The caption
// bar sits between the frame's top edge and the client area, with a black line under it.
struct FrameLayout {
    RECT window{};
    FrameInsets insets;
    RECT caption{};   // empty without a caption
    RECT menu_box{};  // empty without a system menu
};

FrameLayout LayoutOf(const Window& w)
{
    FrameLayout layout;
    const RECT screen = WindowScreenRect(w);
    layout.window = RECT{0, 0, static_cast<INT>(screen.right - screen.left), static_cast<INT>(screen.bottom - screen.top)};
    layout.insets = InsetsOf(w);
    const int side = layout.insets.left;
    // The top inset is made up of the edge, the bar and the one-pixel line under it. With a left
    // inset of 1 and a top inset of 20 the bar is 18 high: the caption covers rows 1 to 18, the
    // line is row 19 and the client area starts at row 20.
    const int bar = layout.insets.top - side - 1;
    // WS_CAPTION is more than one bit and shares WS_BORDER, so the whole mask is compared; a plain
    // border would pass a test for non-zero.
    if ((w.style & WS_CAPTION) == WS_CAPTION && bar > 0) {
        layout.caption = RECT{static_cast<INT>(side), static_cast<INT>(side),
                              static_cast<INT>(layout.window.right - layout.insets.right), static_cast<INT>(side + bar)};
        if ((w.style & WS_SYSMENU) != 0) {
            layout.menu_box = layout.caption;
            // The box is as wide as the bar is high, cut off at the caption's right edge in a very
            // narrow window.
            layout.menu_box.right = static_cast<INT>(std::min<int>(layout.caption.left + bar, layout.caption.right));
        }
    }
    return layout;
}

void PaintBorder(HDC hdc, const FrameLayout& layout, bool active)
{
    const int side = layout.insets.left;
    RECT r = layout.window;
    if (side >= 3) {
        // A modal frame: black outline, the band, and a black line along the client area.
        classic::FrameSolid(hdc, r, kBlack);
        r = classic::Inset(r, 1, 1);
        // Two of the side's pixels go to the black lines and the rest to the band: a side of 4
        // gives 1 black, 2 coloured and 1 black.
        classic::FrameSolid(hdc, r, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION), side - 2);
        r = classic::Inset(r, side - 2, side - 2);
        classic::FrameSolid(hdc, r, kBlack);
    } else if (side > 0) {
        // A side of 1 or 2 has no room for a band between two lines, so it is solid black and
        // looks the same active or not.
        classic::FrameSolid(hdc, r, kBlack, side);
    }
}

void PaintCaption(HDC hdc, const Window& w, const FrameLayout& layout, bool active)
{
    classic::FillSolid(hdc, layout.caption, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    const RECT below{layout.caption.left, layout.caption.bottom, layout.caption.right,
                     static_cast<INT>(layout.caption.bottom + 1)};
    classic::FillSolid(hdc, below, kBlack);

    RECT text_area = layout.caption;
    if (!IsRectEmpty(&layout.menu_box)) {
        classic::DrawSystemMenuBox(hdc, layout.menu_box);
        const RECT line{layout.menu_box.right, layout.menu_box.top, static_cast<INT>(layout.menu_box.right + 1),
                        layout.menu_box.bottom};
        classic::FillSolid(hdc, line, kBlack);
        // The title starts after the one-pixel line beside the box, so it is centred in the space
        // left over, not in the whole caption.
        text_area.left = static_cast<INT>(layout.menu_box.right + 1);
    }
    if (w.text.empty())
        return;
    const classic::TextColours colours(hdc);
    const classic::Selection font(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT inner = classic::Inset(text_area, 2, 0);
    // DT_NOPREFIX draws an ampersand in the title as it stands instead of underlining the next
    // letter.
    DrawText(hdc, w.text.c_str(), static_cast<INT>(w.text.size()), &inner,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

FrameInsets ClassicFrameInsets(DWORD style, DWORD ex_style)
{
    // The dialog style counts as the extended one, so either gives the same insets; only the local
    // copy of ex_style changes.
    if ((style & DS_MODALFRAME) != 0)
        ex_style |= WS_EX_DLGMODALFRAME;
    return DefaultFrameInsets(style, ex_style);
}

void PaintClassicFrame(HWND hwnd, HDC window_dc, bool active)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr || window_dc == 0)
        return;
    const FrameLayout layout = LayoutOf(*w);
    PaintBorder(window_dc, layout, active);
    if (!IsRectEmpty(&layout.caption))
        PaintCaption(window_dc, *w, layout, active);
}

FramePart HitFrame(HWND hwnd, POINT screen)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return FramePart::Nowhere;
    const RECT window = WindowScreenRect(*w);
    if (!PtInRect(&window, screen))
        return FramePart::Nowhere;
    // The client area is ruled out first, so the layout is only built for points on the frame
    // itself.
    const RECT client = ClientScreenRect(*w);
    if (PtInRect(&client, screen))
        return FramePart::Client;
    const FrameLayout layout = LayoutOf(*w);
    const POINT local{static_cast<INT>(screen.x - window.left), static_cast<INT>(screen.y - window.top)};
    // The box lies inside the caption, so it must be tested first or its points would count as
    // Caption. An empty box or caption contains no point.
    if (PtInRect(&layout.menu_box, local))
        return FramePart::SystemMenuBox;
    if (PtInRect(&layout.caption, local))
        return FramePart::Caption;
    // What remains is the border, the black line under the caption, and the whole frame of a
    // window without a caption.
    return FramePart::Frame;
}

RECT SystemMenuBoxRect(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return RECT{};
    const FrameLayout layout = LayoutOf(*w);
    // Returning early keeps the result at all zeros when there is no box; offsetting would give an
    // empty rectangle at the window's corner.
    if (IsRectEmpty(&layout.menu_box))
        return RECT{};
    const RECT window = WindowScreenRect(*w);
    RECT box = layout.menu_box;
    OffsetRect(&box, window.left, window.top);
    return box;
}

}  // namespace win16::user
