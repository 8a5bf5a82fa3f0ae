/*
 * Turns an edit control's state into pixels, and client x values back into character positions.
 * Construction fixes what is shown (the text itself or a run of masks), the span of x it may
 * occupy and the font's height, and measuring and painting then work from those. The shown
 * characters are only a view into the state's text or into this object's own masks, so an object
 * describes one moment: it must be made afresh when the text, font or size changes, and must not
 * outlive the state.
 */
#include "win16/user/controls/control_edit_view.h"

#include <algorithm>

#include "win16/gdi.h"
#include "win16/user/classic_painter.h"
#include "win16/user/controls/control_common.h"

namespace win16::user::controls {

namespace {

constexpr int kMargin = 1;

}  // namespace

EditView::EditView(HWND hwnd, const EditState& state) : hwnd_(hwnd), dc_(hwnd, state.font)
{
    if (state.password_char != 0) {
        masks_.assign(state.text.Length(), state.password_char);
        // The view points into masks_, so masks_ must not change from here on.
        shown_ = masks_;
    } else {
        shown_ = state.text.View();
    }
    client_ = ClientRectOf(hwnd);
    // In a bordered client 100 wide the text runs from x = 2 to x = 98. The max keeps the room at
    // zero, never negative, in a very narrow control.
    const int border = (StyleOf(hwnd) & WS_BORDER) ? 1 : 0;
    left_ = border + kMargin;
    right_ = std::max<int>(left_, client_.right - border - kMargin);
    TEXTMETRIC tm{};
    if (dc_.Handle() != 0)
        GetTextMetrics(dc_.Handle(), &tm);
    text_height_ = tm.tmHeight;
}

int EditView::Extent(size_t from, size_t to) const
{
    // A to past the end is cut back, and an empty or reversed span is 0 wide, so callers need not
    // check positions first.
    to = std::min(to, shown_.size());
    if (dc_.Handle() == 0 || from >= to)
        return 0;
    return LOWORD(GetTextExtent(dc_.Handle(), shown_.data() + from, static_cast<INT>(to - from)));
}

int EditView::Room() const { return right_ - left_; }

// Walks the boundaries from first_visible and picks the first whose character has its middle right
// of x. With characters 8 wide, offset 11 gives index 1 (the middle of the second is 12) and
// offset 12 gives index 2.
size_t EditView::PositionAt(int x, size_t first_visible) const
{
    const int offset = x - left_;
    if (offset <= 0)
        return std::min(first_visible, shown_.size());
    int before = 0;
    for (size_t i = first_visible; i < shown_.size(); ++i) {
        const int after = Extent(first_visible, i + 1);
        if (offset < (before + after) / 2)
            return i;
        before = after;
    }
    return shown_.size();
}

size_t EditView::ScrolledFor(size_t caret, size_t first_visible) const
{
    size_t first = first_visible;
    if (caret < first) {
        // Coming back past the left edge shows a little of what lies before the caret.
        first = caret;
        // With a room of 100 and characters 8 wide, up to three characters (24 <= 25) appear
        // before the caret.
        while (first > 0 && Extent(first - 1, caret) <= Room() / 4)
            --first;
    }
    while (first < caret && Extent(first, caret) > Room())
        ++first;
    // Pulls the text right again while the whole tail still fits, so that deleting at the end
    // leaves no needless gap. The caret stays in view, as it lies within that tail.
    while (first > 0 && Extent(first - 1, shown_.size()) <= Room())
        --first;
    return first;
}

void EditView::Paint(HDC hdc, const EditState& state, bool enabled, bool border) const
{
    // Asked first, because the text and background colours are read back from hdc below.
    const HBRUSH brush = AskControlColour(hwnd_, hdc, CTLCOLOR_EDIT);
    FillRect(hdc, &client_, brush);
    if (border)
        classic::FrameSolid(hdc, client_, GetSysColor(COLOR_WINDOWFRAME));

    const int inset = border ? 1 : 0;
    const int width = right_ - left_;
    const int height = client_.bottom - 2 * inset;
    if (width <= 0 || height <= 0)
        return;

    // The text is drawn off screen so that a character cut by the edge stops at the edge.
    const HDC mem = CreateCompatibleDC(hdc);
    const HBITMAP bitmap = CreateCompatibleBitmap(hdc, static_cast<INT>(width), static_cast<INT>(height));
    // Either call may fail alone, so each handle is freed on its own; the filled background stays.
    if (mem == 0 || bitmap == 0) {
        if (bitmap != 0)
            DeleteObject(bitmap);
        if (mem != 0)
            DeleteDC(mem);
        return;
    }
    {
        // This block closes before the deletes below so that the bitmap is no longer selected when
        // it is deleted.
        classic::Selection select_bitmap(mem, bitmap);
        classic::Selection select_font(mem, state.font);
        const RECT all{0, 0, static_cast<INT>(width), static_cast<INT>(height)};
        FillRect(mem, &all, brush);
        SetTextColor(mem, enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(mem, GetBkColor(hdc));
        SetBkMode(mem, OPAQUE);

        const int y = (height - text_height_) / 2;
        const size_t first = std::min(state.first_visible, shown_.size());
        TextOut(mem, 0, static_cast<INT>(y), shown_.data() + first, static_cast<INT>(shown_.size() - first));

        if (state.focused && state.HasSelection()) {
            // Selected characters scrolled off to the left are skipped; the rest is drawn again
            // over the plain text.
            const size_t from = std::max(state.SelectionStart(), first);
            const size_t to = state.SelectionEnd();
            if (from < to) {
                SetTextColor(mem, GetSysColor(COLOR_HIGHLIGHTTEXT));
                SetBkColor(mem, GetSysColor(COLOR_HIGHLIGHT));
                TextOut(mem, static_cast<INT>(Extent(first, from)), static_cast<INT>(y), shown_.data() + from,
                        static_cast<INT>(to - from));
            }
        }
        if (state.focused && state.caret >= first) {
            // A caret after text that exactly fills the room would fall at x = width, out of
            // sight, so it is held in the last column.
            const int x = std::min(Extent(first, state.caret), width - 1);
            PatBlt(mem, static_cast<INT>(x), static_cast<INT>(std::max(y, 0)), 1,
                   static_cast<INT>(std::min(text_height_, height)), DSTINVERT);
        }
        BitBlt(hdc, static_cast<INT>(left_), static_cast<INT>(inset), static_cast<INT>(width),
               static_cast<INT>(height), mem, 0, 0, SRCCOPY);
    }
    DeleteObject(bitmap);
    DeleteDC(mem);
}

}  // namespace win16::user::controls
