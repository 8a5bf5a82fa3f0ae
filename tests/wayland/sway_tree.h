#pragma once
// The windows in sway's tree (swaymsg -t get_tree, JSON) as a test looks at them.
#include <string>
#include <vector>

#include "win16/types.h"

namespace tobr::testing {

struct SwayView {
    std::string app_id;
    std::string name;  // the title, UTF-8
    RECT rect{};       // where the window shows on the outputs' layout
    bool focused = false;
    bool visible = false;
    int fullscreen_mode = 0;
};

// Every window of the tree, in the tree's order; empty for a text that is no tree.
std::vector<SwayView> ViewsOf(const std::string& tree);

}  // namespace tobr::testing
