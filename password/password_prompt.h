// The password prompt shown before the saver ends, and the wrong-password notice.
#pragma once
#include "win16.h"

BOOL DLGGETPASSWORD(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL DLGINVALIDPASSWORD(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
/* TRUE while a wrong password holds the next prompt back. */
BOOL IsPromptHeldBack();
