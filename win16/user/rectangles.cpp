/*
 * Implements the rectangle functions of the USER interface on plain coordinates, with no shared
 * state. Null pointers are accepted throughout: the call then changes nothing, or answers FALSE,
 * except that IsRectEmpty counts null as empty.
 */
#include <algorithm>

#include "win16/user.h"

namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

BOOL PtInRect(const RECT* lprc, POINT pt)
{
    if (lprc == nullptr)
        return FALSE;
    // Right and bottom edges are outside, so a point on the border of two adjoining rectangles
    // belongs to just one.
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

void CopyRect(LPRECT lprcDst, const RECT* lprcSrc)
{
    if (lprcDst != nullptr && lprcSrc != nullptr)
        *lprcDst = *lprcSrc;
}

void SetRect(LPRECT lprc, INT nLeft, INT nTop, INT nRight, INT nBottom)
{
    if (lprc != nullptr)
        *lprc = RECT{nLeft, nTop, nRight, nBottom};
}

void SetRectEmpty(LPRECT lprc)
{
    if (lprc != nullptr)
        *lprc = RECT{};
}

// Negative amounts shrink: 10,10 to 20,20 by -2 gives 12,12 to 18,18. Shrinking by more than half
// the size leaves an inverted rectangle, which counts as empty.
void InflateRect(LPRECT lprc, INT xAmt, INT yAmt)
{
    if (lprc == nullptr)
        return;
    lprc->left = static_cast<INT>(lprc->left - xAmt);
    lprc->top = static_cast<INT>(lprc->top - yAmt);
    lprc->right = static_cast<INT>(lprc->right + xAmt);
    lprc->bottom = static_cast<INT>(lprc->bottom + yAmt);
}

void OffsetRect(LPRECT lprc, INT x, INT y)
{
    if (lprc == nullptr)
        return;
    lprc->left = static_cast<INT>(lprc->left + x);
    lprc->top = static_cast<INT>(lprc->top + y);
    lprc->right = static_cast<INT>(lprc->right + x);
    lprc->bottom = static_cast<INT>(lprc->bottom + y);
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // Worked out in a local first, so the destination may be one of the sources.
    const RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                 std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (Empty(r)) {
        *lprcDst = RECT{};
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // An empty rectangle must not stretch the union: all zeros joined with 50,50 to 60,60 gives
    // 50,50 to 60,60, not 0,0 to 60,60.
    const bool empty1 = Empty(*lprcSrc1);
    const bool empty2 = Empty(*lprcSrc2);
    if (empty1 && empty2) {
        *lprcDst = RECT{};
        return FALSE;
    }
    if (empty1) {
        *lprcDst = *lprcSrc2;
        return TRUE;
    }
    if (empty2) {
        *lprcDst = *lprcSrc1;
        return TRUE;
    }
    *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}

BOOL IsRectEmpty(const RECT* lprc) { return lprc == nullptr || Empty(*lprc) ? TRUE : FALSE; }

BOOL EqualRect(const RECT* lprc1, const RECT* lprc2)
{
    if (lprc1 == nullptr || lprc2 == nullptr)
        return FALSE;
    // Compares coordinates, so two empty rectangles at different places are not equal.
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
           lprc1->bottom == lprc2->bottom;
}
