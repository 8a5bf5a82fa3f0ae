// The settings in control.ini and the texts of the string table.
#pragma once
#include "win16.h"

#define SPEED_KEY "Speed"
#define CLEAR_KEY "Clear"

void LoadSaverTexts();
void ReadSaverSettings();
/* Puts "key=value" and its NUL at lpszEntry, for WritePrivateProfileEntries; returns where the next goes. */
LPSTR AddSettingEntry(LPSTR lpszEntry, LPCSTR lpszKey, WORD wValue);
/* Speed, PWProtected and Clear in one write, all or none: FALSE when they could not be written, and
   the file then keeps its old contents. */
BOOL WriteSaverSettings();
/* The box that tells the user a write to a settings file failed: lpszFormat with why in its "%s". */
void ShowWriteFailure(HWND hDlg, LPCSTR lpszFormat, LPCSTR lpszCaption, UINT uIcon);
