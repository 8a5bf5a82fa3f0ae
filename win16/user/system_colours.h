#pragma once
// The system colours of the Windows 3.1 default scheme, by COLOR_x index. GDI asks for them when it
// paints with a system-colour brush ((HBRUSH)(COLOR_x + 1)).
#include "win16/types.h"

namespace win16::user {

// 0 for an index outside COLOR_SCROLLBAR..COLOR_BTNHIGHLIGHT.
COLORREF SystemColour(int index);

}  // namespace win16::user
