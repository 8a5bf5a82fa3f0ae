/*
 * Tests the rectangle calls of the API and the list helpers that describe an area as separate
 * rectangles. Right and bottom edges count as outside throughout. The list test cuts a hole, fills
 * part of it again and checks total area and overlap after the changes.
 */
#include <gtest/gtest.h>

#include "win16.h"
#include "win16/user/rect_list.h"

namespace {

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST(RectanglesTest, PointsOnTheRightOrBottomEdgeAreOutside)
{
    const RECT r{10, 20, 30, 40};
    struct Case {
        POINT pt;
        BOOL inside;
    };
    const Case cases[] = {{{10, 20}, TRUE}, {{29, 39}, TRUE}, {{30, 25}, FALSE}, {{15, 40}, FALSE}, {{9, 25}, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(PtInRect(&r, c.pt), c.inside) << c.pt.x << "," << c.pt.y;
}

TEST(RectanglesTest, SetOperations)
{
    const RECT a{0, 0, 10, 10};
    const RECT b{5, 5, 20, 20};
    const RECT apart{50, 50, 60, 60};
    // Zero width makes it empty even though it is five high.
    const RECT empty{3, 3, 3, 8};
    RECT out;

    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(Same(out, RECT{5, 5, 10, 10}));
    EXPECT_FALSE(IntersectRect(&out, &a, &apart));
    // A failed intersection must still write an empty result rather than leave the earlier one.
    EXPECT_TRUE(IsRectEmpty(&out));

    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_TRUE(Same(out, RECT{0, 0, 20, 20}));
    EXPECT_TRUE(UnionRect(&out, &empty, &b));  // an empty rectangle adds nothing
    EXPECT_TRUE(Same(out, b));
    EXPECT_FALSE(UnionRect(&out, &empty, &empty));

    out = a;
    // Grows each side by 2 and shrinks top and bottom by 1, so 0 to 10 becomes -2 to 12 across and
    // 1 to 9 down.
    InflateRect(&out, 2, -1);
    EXPECT_TRUE(Same(out, RECT{-2, 1, 12, 9}));
    OffsetRect(&out, 2, -1);
    EXPECT_TRUE(Same(out, RECT{0, 0, 14, 8}));
    SetRect(&out, 1, 2, 3, 4);
    EXPECT_TRUE(Same(out, RECT{1, 2, 3, 4}));
    CopyRect(&out, &b);
    EXPECT_TRUE(Same(out, b));
    SetRectEmpty(&out);
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(IsRectEmpty(&empty));
    EXPECT_FALSE(IsRectEmpty(&a));
}

// Adds up the pieces separately, so any overlap would count twice and show up as too large an
// area.
long Area(const win16::user::RectList& list)
{
    long area = 0;
    for (const RECT& r : list)
        area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    return area;
}

TEST(RectListTest, SubtractAndIncludeKeepPiecesDisjoint)
{
    using namespace win16::user;
    RectList area = Subtract(RectList{RECT{0, 0, 100, 100}}, RECT{25, 25, 75, 75});
    EXPECT_EQ(area.size(), 4u);
    EXPECT_EQ(Area(area), 10000 - 2500);
    Include(area, RECT{0, 0, 50, 50});  // overlaps the ring and the hole
    // The added square shares 25 to 50 on both axes with the hole, which gives 25 * 25 = 625 new
    // pixels. The rest was already covered.
    EXPECT_EQ(Area(area), 10000 - 2500 + 625);
    for (size_t i = 0; i < area.size(); ++i)
        for (size_t j = i + 1; j < area.size(); ++j)
            EXPECT_TRUE(IsEmptyRect(IntersectOf(area[i], area[j])));
    EXPECT_TRUE(Same(BoundsOf(area), RECT{0, 0, 100, 100}));
    EXPECT_TRUE(Subtract(area, RECT{-5, -5, 105, 105}).empty());
    // The strip lies left of the former hole, so all of its 10 * 100 pixels are covered.
    EXPECT_EQ(Area(Intersect(area, RECT{0, 0, 10, 100})), 1000);
}

}  // namespace
