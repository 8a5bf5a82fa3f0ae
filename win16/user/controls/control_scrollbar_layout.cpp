/*
 * Divides a scroll bar's client area into arrows, track, thumb and page areas, and converts
 * between scroll positions and pixel offsets. The constructor computes everything as offsets along
 * the bar, and Span alone turns them into rectangles for either direction. A thumb length of zero
 * means there is no thumb, which also empties the page areas.
 */
#include "win16/user/controls/control_scrollbar_layout.h"

#include <algorithm>

namespace win16::user::controls {

namespace {

RECT Make(int left, int top, int right, int bottom)
{
    return {static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right), static_cast<INT>(bottom)};
}

bool Inside(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

}  // namespace

ScrollLayout::ScrollLayout(const RECT& client, bool vertical, int min, int max, int pos)
    : client_(client), vertical_(vertical), min_(min), max_(max)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    length_ = std::max(0, vertical ? height : width);
    const int thickness = std::max(0, vertical ? width : height);
    // A bar 20 long and 16 thick gets two arrows of 10, so they never overlap.
    arrow_ = std::min(thickness, length_ / 2);
    const int between = length_ - 2 * arrow_;
    // A non-empty range also keeps the division below from dividing by zero.
    if (max > min && arrow_ > 2 && between >= arrow_) {
        thumb_ = arrow_;
        // The 2 allows one pixel of overlap with each arrow. A bar 100 long and 16 thick has 68
        // between its arrows and a slide of 54; position 50 of 0 to 100 gives offset 27 and a
        // thumb start of 15 + 27 = 42.
        slide_ = between - thumb_ + 2;
        const long offset = static_cast<long>(std::clamp(pos, min, max) - min) * slide_ / (max - min);
        thumb_start_ = arrow_ - 1 + static_cast<int>(offset);
    }
}

RECT ScrollLayout::Span(int from, int to) const
{
    if (vertical_)
        return Make(client_.left, client_.top + from, client_.right, client_.top + to);
    return Make(client_.left + from, client_.top, client_.left + to, client_.bottom);
}

RECT ScrollLayout::LineUpBox() const { return Span(0, arrow_); }
RECT ScrollLayout::LineDownBox() const { return Span(length_ - arrow_, length_); }
RECT ScrollLayout::Track() const { return Span(arrow_, length_ - arrow_); }

RECT ScrollLayout::ThumbBox() const
{
    if (!HasThumb())
        return Make(0, 0, 0, 0);
    return Span(thumb_start_, thumb_start_ + thumb_);
}

RECT ScrollLayout::PageUpArea() const
{
    if (!HasThumb())
        return Make(0, 0, 0, 0);
    return Span(arrow_, std::max(arrow_, thumb_start_));
}

RECT ScrollLayout::PageDownArea() const
{
    if (!HasThumb())
        return Make(0, 0, 0, 0);
    return Span(std::min(length_ - arrow_, thumb_start_ + thumb_), length_ - arrow_);
}

// The arrows come before the thumb, so a pixel they share counts as the arrow's.
ScrollPart ScrollLayout::HitTest(POINT pt) const
{
    if (!Inside(client_, pt))
        return ScrollPart::None;
    if (Inside(LineUpBox(), pt))
        return ScrollPart::LineUp;
    if (Inside(LineDownBox(), pt))
        return ScrollPart::LineDown;
    if (Inside(ThumbBox(), pt))
        return ScrollPart::Thumb;
    if (Inside(PageUpArea(), pt))
        return ScrollPart::PageUp;
    if (Inside(PageDownArea(), pt))
        return ScrollPart::PageDown;
    return ScrollPart::None;
}

int ScrollLayout::PositionForThumbAt(int start) const
{
    if (!HasThumb() || slide_ <= 0)
        return min_;
    const int offset = std::clamp(start - (arrow_ - 1), 0, slide_);
    const long range = static_cast<long>(max_) - min_;
    // Half the slide is added to round to the nearest position: with a slide of 54 and a range of
    // 0 to 100, start 42 gives (2700 + 27) / 54 = 50.
    return min_ + static_cast<int>((offset * range + slide_ / 2) / slide_);
}

}  // namespace win16::user::controls
