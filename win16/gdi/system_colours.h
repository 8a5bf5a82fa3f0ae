#pragma once
// The system colours of the Windows 3.1 default scheme, by COLOR_x index: what a system-colour
// brush ((HBRUSH)(COLOR_x + 1)) paints with and what GetSysColor reports.
#include "win16/types.h"

namespace win16::gdi {

// 0 for an index outside COLOR_SCROLLBAR..COLOR_BTNHIGHLIGHT.
COLORREF SystemColour(int index);

}  // namespace win16::gdi
