#pragma once
// The brushes of the system colours as real objects, for USER's default control colours: kept with
// the stock objects, so they can be selected into a DC, are never deleted and are not counted live.
#include "win16/types.h"

namespace win16::gdi {

// The brush of COLOR_x; 0 for an index outside COLOR_SCROLLBAR..COLOR_BTNHIGHLIGHT.
HBRUSH SystemColourBrush(int index);

}  // namespace win16::gdi
