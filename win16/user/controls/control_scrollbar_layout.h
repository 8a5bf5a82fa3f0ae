#pragma once
// Where the parts of a scroll bar control lie: an arrow box at each end as long as the bar is thick,
// the track between them, and a square thumb whose outline overlaps the arrows' at the ends of
// its travel.
#include "win16/types.h"

namespace win16::user::controls {

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

class ScrollLayout {
public:
    ScrollLayout(const RECT& client, bool vertical, int min, int max, int pos);

    bool HasThumb() const { return thumb_ > 0; }
    // Rectangles in client coordinates.
    RECT LineUpBox() const;
    RECT LineDownBox() const;
    RECT ThumbBox() const;
    RECT PageUpArea() const;
    RECT PageDownArea() const;
    RECT Track() const;

    ScrollPart HitTest(POINT pt) const;
    // The pixel offset of pt along the bar.
    int Along(POINT pt) const { return vertical_ ? pt.y : pt.x; }
    int ThumbStart() const { return thumb_start_; }
    // The position whose thumb would start at the given offset along the bar, clamped to the range.
    int PositionForThumbAt(int start) const;

private:
    RECT Span(int from, int to) const;  // [from, to) along the bar, the bar's whole thickness

    RECT client_;
    bool vertical_;
    int min_;
    int max_;
    int length_ = 0;
    int arrow_ = 0;
    int thumb_ = 0;
    int slide_ = 0;  // how far the thumb can travel
    int thumb_start_ = 0;
};

}  // namespace win16::user::controls
