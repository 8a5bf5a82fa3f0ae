// The settings in control.ini and the texts of the string table.
#pragma once
#include "win16.h"

#define SPEED_KEY "Speed"
#define CLEAR_KEY "Clear"

void LoadSaverTexts();
void ReadSaverSettings();
/* FALSE when the value could not be written; the file then keeps its old contents. */
BOOL WriteSettingValue(LPCSTR lpszSection, LPCSTR lpszKey, WORD wValue);
