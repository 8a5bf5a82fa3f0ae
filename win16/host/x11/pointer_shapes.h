#pragma once
// The X cursors that stand for the platform's: the stock arrow, I-beam and hourglass by their ids,
// the arrow for a cursor of the module's own, and an invisible one while the platform hides it.
#include <X11/Xlib.h>

#include <map>

#include "win16/host/frame.h"

namespace win16::host {

class PointerShapes {
public:
    explicit PointerShapes(Display* display);
    ~PointerShapes();
    PointerShapes(const PointerShapes&) = delete;
    PointerShapes& operator=(const PointerShapes&) = delete;

    Cursor For(const CursorState& cursor);

private:
    Display* display_;
    Cursor invisible_ = 0;
    std::map<unsigned, Cursor> fonts_;  // by cursor-font shape
};

}  // namespace win16::host
