// The dialog that sets or changes the stored password, and the help it opens.
#pragma once
#include "win16.h"

BOOL DLGCHANGEPASSWORD(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
