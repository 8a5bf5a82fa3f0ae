/*
 * Draws the parts of controls by filling rectangles, one edge or row at a time. The public
 * functions build on a few helpers: Fill drops empty rectangles and null brushes, the two edge
 * functions make frames and bevels from it, and Inset steps from one layer to the next. Later
 * layers cover earlier ones, so the order of calls inside a function matters. Right and bottom
 * coordinates are exclusive.
 */
#include "win16/user/classic_painter.h"

#include <algorithm>

namespace win16::user::classic {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

COLORREF Sys(int index) { return GetSysColor(static_cast<INT>(index)); }

RECT Make(int left, int top, int right, int bottom)
{
    return {static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right), static_cast<INT>(bottom)};
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The guard lets callers pass the outcome of their arithmetic unchecked: the rings of a frame that
// no longer fit, or a brush that could not be made, draw nothing.
void Fill(HDC hdc, int left, int top, int right, int bottom, HBRUSH brush)
{
    if (brush == 0 || right <= left || bottom <= top)
        return;
    const RECT r = Make(left, top, right, bottom);
    FillRect(hdc, &r, brush);
}

// Ring i lies i pixels inside r. Its top run stops one pixel short of the right end and its left
// run one short of the bottom, since EdgesBottomRight owns those two corners; on a 10 by 10
// rectangle at 0,0 ring 0 covers x 0 to 8 of row 0 and y 1 to 8 of column 0.
void EdgesTopLeft(HDC hdc, const RECT& r, HBRUSH brush, int width)
{
    for (int i = 0; i < width; ++i) {
        Fill(hdc, r.left + i, r.top + i, r.right - i - 1, r.top + i + 1, brush);
        Fill(hdc, r.left + i, r.top + i + 1, r.left + i + 1, r.bottom - i - 1, brush);
    }
}

// The bottom run takes both ends and the right run starts at the top of the ring, so together with
// EdgesTopLeft a ring at least two pixels wide and high is closed without overlap.
void EdgesBottomRight(HDC hdc, const RECT& r, HBRUSH brush, int width)
{
    for (int i = 0; i < width; ++i) {
        Fill(hdc, r.left + i, r.bottom - i - 1, r.right - i, r.bottom - i, brush);
        Fill(hdc, r.right - i - 1, r.top + i, r.right - i, r.bottom - i - 1, brush);
    }
}

// An outline without its four corner pixels: the rounded look of a push button.
void CutCornerOutline(HDC hdc, const RECT& r, HBRUSH brush)
{
    Fill(hdc, r.left + 1, r.top, r.right - 1, r.top + 1, brush);
    Fill(hdc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, brush);
    Fill(hdc, r.left, r.top + 1, r.left + 1, r.bottom - 1, brush);
    Fill(hdc, r.right - 1, r.top + 1, r.right, r.bottom - 1, brush);
}

void InvertPixel(HDC hdc, int x, int y) { PatBlt(hdc, static_cast<INT>(x), static_cast<INT>(y), 1, 1, DSTINVERT); }

// The arrow of a scroll bar box: a triangular head on a short shaft, centred in area.
void DrawArrowGlyph(HDC hdc, const RECT& area, ArrowDirection direction, HBRUSH brush)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    const int across = vertical ? width : height;
    const int along = vertical ? height : width;
    // The | 1 makes the head's base odd, so that it is symmetric about one middle pixel. In a 14
    // by 14 area base is (14 / 2) | 1 = 7, the head has 4 rows, the shaft is 3 wide and 3 long,
    // length is 7 and start 3; a Down arrow then has its tip at row 10 and the end of its shaft at
    // row 4.
    const int base = std::max(3, (std::min(across, along) / 2) | 1);
    const int head = (base + 1) / 2;
    const int shaft_width = std::max(1, (base / 3) | 1);
    const int shaft_length = std::max(1, head - 1);
    const int length = head + shaft_length;
    const int start = (along - length) / 2;
    const int middle = across / 2;
    const bool forward = direction == ArrowDirection::Down || direction == ArrowDirection::Right;

    // Rows counted from the tip; each row is a run across the arrow.
    auto run = [&](int row, int half) {
        const int pos = forward ? along - 1 - start - row : start + row;
        const int a0 = middle - half;
        const int a1 = middle + half + 1;
        if (vertical)
            Fill(hdc, area.left + a0, area.top + pos, area.left + a1, area.top + pos + 1, brush);
        else
            Fill(hdc, area.left + pos, area.top + a0, area.left + pos + 1, area.top + a1, brush);
    };
    for (int row = 0; row < head; ++row)
        run(row, row);
    for (int row = head; row < length; ++row)
        run(row, shaft_width / 2);
}

}  // namespace

RECT Inset(const RECT& r, int dx, int dy) { return Make(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy); }

void FillSolid(HDC hdc, const RECT& r, COLORREF colour)
{
    if (IsEmpty(r))
        return;
    SolidBrush brush(colour);
    if (brush.Handle() != 0)
        FillRect(hdc, &r, brush.Handle());
}

void FrameSolid(HDC hdc, const RECT& r, COLORREF colour, int thickness)
{
    SolidBrush brush(colour);
    EdgesTopLeft(hdc, r, brush.Handle(), thickness);
    EdgesBottomRight(hdc, r, brush.Handle(), thickness);
}

// The top right and bottom left corners take the bottom_right colour, and with width 2 the two
// colours meet along a diagonal there.
void DrawBevel(HDC hdc, const RECT& r, COLORREF top_left, COLORREF bottom_right, int width)
{
    SolidBrush light(top_left);
    SolidBrush dark(bottom_right);
    EdgesTopLeft(hdc, r, light.Handle(), width);
    EdgesBottomRight(hdc, r, dark.Handle(), width);
}

void DrawRaised(HDC hdc, const RECT& r, int width)
{
    DrawBevel(hdc, r, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW), width);
}

// Works inwards: outline, extra frame of a default button, face, bevel. For bounds 0,0,75,23 the
// face is 1,1,74,22 and the caption goes into 3,3,72,20; a default button loses one more pixel on
// each side, and a pressed plain one gets 4,4,73,21.
RECT DrawPushButton(HDC hdc, const RECT& bounds, bool pressed, bool is_default)
{
    if (IsEmpty(bounds))
        return bounds;
    SolidBrush black(Sys(COLOR_WINDOWFRAME));
    CutCornerOutline(hdc, bounds, black.Handle());
    RECT inner = Inset(bounds, 1, 1);
    if (is_default) {
        FrameSolid(hdc, inner, Sys(COLOR_WINDOWFRAME));
        inner = Inset(inner, 1, 1);
    }
    FillSolid(hdc, inner, Sys(COLOR_BTNFACE));
    if (pressed) {
        SolidBrush shadow(Sys(COLOR_BTNSHADOW));
        EdgesTopLeft(hdc, inner, shadow.Handle(), 1);
        RECT content = Inset(inner, 2, 2);
        OffsetRect(&content, 1, 1);
        return content;
    }
    DrawRaised(hdc, inner, 2);
    return Inset(inner, 2, 2);
}

void DrawCaption(HDC hdc, const RECT& area, LPCSTR text, UINT format, bool disabled)
{
    if (text == nullptr || text[0] == '\0')
        return;
    TextColours keep(hdc);
    if (disabled)
        SetTextColor(hdc, Sys(COLOR_GRAYTEXT));
    RECT r = area;
    DrawText(hdc, text, -1, &r, format);
}

RECT MeasureCaption(HDC hdc, const RECT& area, LPCSTR text, UINT format)
{
    RECT r = area;
    if (text == nullptr || text[0] == '\0') {
        r.right = r.left;
        r.bottom = r.top;
        return r;
    }
    // DT_CALCRECT sizes the text without drawing; the alignment flags are taken out here and
    // applied by hand below. A text of 30 by 13 centred both ways in 0,0,100,20 gives 35,3,65,16.
    DrawText(hdc, text, -1, &r, static_cast<UINT>((format & ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM)) |
                                                  DT_CALCRECT));
    // A text wider than area is cut to its width, which keeps left from falling outside when
    // centred or right-aligned.
    const int width = std::min<int>(r.right - r.left, area.right - area.left);
    const int height = r.bottom - r.top;
    int left = area.left;
    if (format & DT_CENTER)
        left = area.left + (area.right - area.left - width) / 2;
    else if (format & DT_RIGHT)
        left = area.right - width;
    int top = area.top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        top = area.top + (area.bottom - area.top - height) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        top = area.bottom - height;
    return Make(left, top, left + width, top + height);
}

void DrawCheckBox(HDC hdc, const RECT& square, bool checked, bool pressed)
{
    FillSolid(hdc, square, Sys(COLOR_WINDOW));
    FrameSolid(hdc, square, Sys(COLOR_WINDOWFRAME), pressed ? 2 : 1);
    if (!checked)
        return;
    SolidBrush ink(Sys(COLOR_WINDOWTEXT));
    // The X fills what the frame leaves: 11 by 11 pixels of a 13-pixel square, 9 by 9 when
    // pressed. With an odd size both diagonals share the middle pixel.
    const RECT inside = Inset(square, pressed ? 2 : 1, pressed ? 2 : 1);
    const int size = std::min(inside.right - inside.left, inside.bottom - inside.top);
    for (int i = 0; i < size; ++i) {
        Fill(hdc, inside.left + i, inside.top + i, inside.left + i + 1, inside.top + i + 1, ink.Handle());
        Fill(hdc, inside.left + size - 1 - i, inside.top + i, inside.left + size - i, inside.top + i + 1,
             ink.Handle());
    }
}

void DrawGroupFrame(HDC hdc, const RECT& bounds, LPCSTR text, bool disabled)
{
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    const int line = std::max<int>(tm.tmHeight, 0);
    RECT frame = bounds;
    frame.top = static_cast<INT>(bounds.top + line / 2);
    FrameSolid(hdc, frame, Sys(COLOR_WINDOWFRAME));
    if (text == nullptr || text[0] == '\0')
        return;

    // At least 4, so the gap, which starts 2 pixels left of the text, stays clear of the frame's
    // corner.
    const int indent = std::max<int>(tm.tmAveCharWidth, 4);
    RECT area = Make(bounds.left + indent, bounds.top, bounds.right - indent, bounds.top + line);
    RECT used = MeasureCaption(hdc, area, text, DT_LEFT | DT_SINGLELINE);
    // Wipes the frame's line behind the text, two pixels wider on both sides; it must come after
    // the frame and before the caption.
    FillSolid(hdc, Make(used.left - 2, used.top, used.right + 2, used.bottom), GetBkColor(hdc));
    TextColours keep(hdc);
    SetBkMode(hdc, TRANSPARENT);
    DrawCaption(hdc, area, text, DT_LEFT | DT_SINGLELINE, disabled);
}

void DrawFocusRect(HDC hdc, const RECT& r)
{
    if (IsEmpty(r))
        return;
    // A checkerboard dot, as the platform's halftone focus brush gives, so every edge lines up.
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            InvertPixel(hdc, x, y);
    };
    const int last_x = r.right - 1;
    const int last_y = r.bottom - 1;
    for (int x = r.left; x <= last_x; ++x) {
        // Inverting a pixel twice would undo it, so each one is visited once: these rows take the
        // corners, the columns below skip them, and the tests cover a rectangle one pixel high or
        // wide.
        dot(x, r.top);
        if (last_y != r.top)
            dot(x, last_y);
    }
    for (int y = r.top + 1; y < last_y; ++y) {
        dot(r.left, y);
        if (last_x != r.left)
            dot(last_x, y);
    }
}

void DrawScrollArrow(HDC hdc, const RECT& box, ArrowDirection direction, bool pressed, bool disabled)
{
    if (IsEmpty(box))
        return;
    FrameSolid(hdc, box, Sys(COLOR_WINDOWFRAME));
    RECT inner = Inset(box, 1, 1);
    FillSolid(hdc, inner, Sys(COLOR_BTNFACE));
    RECT glyph = inner;
    if (pressed) {
        SolidBrush shadow(Sys(COLOR_BTNSHADOW));
        EdgesTopLeft(hdc, inner, shadow.Handle(), 1);
        glyph = Inset(inner, 1, 1);
        OffsetRect(&glyph, 1, 1);
    } else {
        SolidBrush light(Sys(COLOR_BTNHIGHLIGHT));
        SolidBrush dark(Sys(COLOR_BTNSHADOW));
        EdgesTopLeft(hdc, inner, light.Handle(), 1);
        // A box 12 pixels wide leaves 10 inside the outline and gets the two-pixel shadow; a
        // narrower one gets a single line, which leaves more of the face.
        EdgesBottomRight(hdc, inner, dark.Handle(), inner.right - inner.left >= 10 ? 2 : 1);
        glyph = Inset(inner, 1, 1);
    }
    SolidBrush ink(Sys(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawArrowGlyph(hdc, glyph, direction, ink.Handle());
}

void DrawScrollThumb(HDC hdc, const RECT& box, bool focused)
{
    if (IsEmpty(box))
        return;
    FrameSolid(hdc, box, Sys(COLOR_WINDOWFRAME));
    const RECT inner = Inset(box, 1, 1);
    FillSolid(hdc, inner, Sys(COLOR_BTNFACE));
    {
        SolidBrush light(Sys(COLOR_BTNHIGHLIGHT));
        SolidBrush dark(Sys(COLOR_BTNSHADOW));
        EdgesTopLeft(hdc, inner, light.Handle(), 1);
        EdgesBottomRight(hdc, inner, dark.Handle(), inner.right - inner.left >= 10 ? 2 : 1);
    }
    if (focused)
        DrawFocusRect(hdc, Inset(inner, 2, 2));
}

void DrawSystemMenuBox(HDC hdc, const RECT& box)
{
    if (IsEmpty(box))
        return;
    FillSolid(hdc, box, Sys(COLOR_BTNFACE));
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // For an 18 by 18 box the bar is 12 by 3 at 3,7. Its shadow, one pixel down and right, is
    // drawn first, so that the bar leaves just a right and a bottom edge of it in view.
    const int bar_width = std::max(3, width * 2 / 3);
    const int bar_height = std::max(3, height / 6);
    const int left = box.left + (width - bar_width) / 2;
    const int top = box.top + (height - bar_height) / 2;
    const RECT bar = Make(left, top, left + bar_width, top + bar_height);
    FillSolid(hdc, Make(bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1), Sys(COLOR_BTNSHADOW));
    FillSolid(hdc, bar, Sys(COLOR_BTNHIGHLIGHT));
    FrameSolid(hdc, bar, kBlack);
}

}  // namespace win16::user::classic
