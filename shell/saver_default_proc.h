// Default handling of the full-screen saver window: which input ends the saver, and the close path.
#pragma once
#include "win16.h"

LRESULT SaverDefaultProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL VerifyPassword(HWND hwnd);
