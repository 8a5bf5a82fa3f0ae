#pragma once
// Window procedures travel through GetWindowLong/SetWindowLong(GWL_WNDPROC) as tokens.
#include "win16/types.h"

namespace win16::user {

LONG TokenOfWindowProc(WNDPROC proc);
// nullptr unless the token came from TokenOfWindowProc.
WNDPROC WindowProcOfToken(LONG token);
void ResetWindowProcTokens();

}  // namespace win16::user
