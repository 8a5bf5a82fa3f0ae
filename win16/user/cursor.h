#pragma once
// The pointer's shape: the cursor SetCursor chose (0 hides it) and ShowCursor's display count.
#include "win16/types.h"

namespace win16::user {

HCURSOR CurrentCursor();
// The id of the stock cursor SetCursor chose (IDC_ARROW's 32512, ...); 0 for none or another one.
WORD CurrentStockCursorId();
// Shown when a cursor is set and the display count is not negative.
bool CursorShown();
INT CursorDisplayCount();
void ResetCursors();

}  // namespace win16::user
