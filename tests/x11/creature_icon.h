#pragma once
// Icon 100 as its reviewed text picture draws it, in _NET_WM_ICON's 0xAARRGGBB pixels: what the
// window manager must be given, worked out apart from the code that gives it.
#include <cstdint>
#include <vector>

namespace tobr::testing {

inline constexpr int kCreatureIconSize = 32;

std::vector<uint32_t> CreatureIconArgb();

}  // namespace tobr::testing
