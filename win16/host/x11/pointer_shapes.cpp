/*
 * Turns the platform's cursor state into an X cursor, making each font cursor on first use and
 * keeping it until the destructor frees it. Callers borrow the cursors, and the display must
 * outlive this object.
 */
#include "win16/host/x11/pointer_shapes.h"

#include <X11/cursorfont.h>

#include "win16/host/xlib/blank_cursor.h"

namespace win16::host {

namespace {

constexpr WORD kStockIbeam = 32513;
constexpr WORD kStockWait = 32514;

unsigned FontShapeOf(WORD stock_id)
{
    switch (stock_id) {
    case kStockIbeam:
        return XC_xterm;
    case kStockWait:
        return XC_watch;
    default:
        return XC_left_ptr;
    }
}

}  // namespace

PointerShapes::PointerShapes(Display* display) : display_(display), invisible_(MakeBlankCursor(display)) {}

PointerShapes::~PointerShapes()
{
    XFreeCursor(display_, invisible_);
    for (const auto& [shape, cursor] : fonts_)
        XFreeCursor(display_, cursor);
}

Cursor PointerShapes::For(const CursorState& cursor)
{
    if (!cursor.shown)
        return invisible_;
    // Keyed by shape, not stock id: ids 0 and 32512 both fall to XC_left_ptr and share one cursor.
    const unsigned shape = FontShapeOf(cursor.stock_id);
    auto it = fonts_.find(shape);
    if (it == fonts_.end())
        it = fonts_.emplace(shape, XCreateFontCursor(display_, shape)).first;
    return it->second;
}

}  // namespace win16::host
