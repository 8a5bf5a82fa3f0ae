// KERNEL: modules and instances, procedure instances, private profiles, ANSI text helpers.
#pragma once
#include "win16/types.h"

#ifndef RC_INVOKED

FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC lpProc);
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpszProcName);
DWORD GetTickCount();
// Starts the program the command line names: its instance handle (above 31) when it was started,
// 2 when there is no such program.
UINT WinExec(LPCSTR lpszCmdLine, UINT fuCmdShow);
// 1 while the instance runs (one of this process's, or a program WinExec started), else 0.
INT GetModuleUsage(HINSTANCE hInstance);

INT LoadString(HINSTANCE hInstance, UINT idResource, LPSTR lpszBuffer, INT cbBuffer);

UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, INT nDefault, LPCSTR lpszFilename);
INT GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            INT cbReturnBuffer, LPCSTR lpszFilename);
BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename);
// Holds the profile for the rest of the run: from now on a read that cannot reach it, unreadable or
// gone, answers from what it held when last read (one never there still reads as the defaults).
// Reads the file afresh; FALSE when its settings are unknown: it is there, or was in this run, but
// nothing of it could be read.
BOOL HoldPrivateProfile(LPCSTR lpszFilename);
// Sets each "key=value" of a list of them ("Speed=5\0Clear=1\0\0") in the section, in this order, as
// WritePrivateProfileString does one: in a single write of the file, so that all land or none.
BOOL WritePrivateProfileEntries(LPCSTR lpszSection, LPCSTR lpszEntries, LPCSTR lpszFilename);
// Why the last write to a private profile failed, as a sentence for the user ("" after one that
// succeeded), at most cbBuffer - 1 characters; returns its length.
INT GetPrivateProfileWriteError(LPSTR lpszBuffer, INT cbBuffer);

INT lstrlen(LPCSTR lpszString);
INT lstrcmpi(LPCSTR lpszString1, LPCSTR lpszString2);
INT lstrcmp(LPCSTR lpszString1, LPCSTR lpszString2);
LPSTR lstrcpy(LPSTR lpszString1, LPCSTR lpszString2);
LPSTR AnsiUpper(LPSTR lpszString);
LPSTR AnsiLower(LPSTR lpszString);
// Formats %u %d %i %s %c %x %X and the 32-bit %lu %ld %li %lx, with width and the '-' and '0' flags;
// at most 1023 characters and the NUL. 16-bit conversions take their argument as the int it was promoted to.
INT wsprintf(LPSTR lpszOutput, LPCSTR lpszFormat, ...);

#endif  // RC_INVOKED
