#pragma once
// Where a dialog's controls lie inside its window, worked out by building the same template on a
// headless platform of this machine (same fonts, same metrics), so a test can click them on X.
#include <map>

#include "module_image.h"
#include "win16.h"

namespace tobr::testing {

struct DialogLayout {
    int width = 0;   // the window, frame included
    int height = 0;
    std::map<int, RECT> controls;  // by id, relative to the window's top-left corner
    POINT caption{};               // a point of the caption bar clear of its text and boxes, likewise
    POINT menu_box{};              // the middle of the system-menu box, likewise

    POINT CentreOf(int id, POINT window_origin) const;
};

DialogLayout LayoutOfDialog(WORD dialog_id, const win16::ModuleImage& image = kTobrModuleImage);

}  // namespace tobr::testing
