// The module's entry, called by the platform's start-up code, and the exported procedures the
// platform calls back.
#pragma once
#include "win16.h"

INT WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow);

LRESULT SCREENSAVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SCREENSAVERCONFIGUREDIALOG(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD HELPMESSAGEFILTERHOOKFUNCTION(INT nCode, WPARAM wParam, LPMSG lpMsg);
