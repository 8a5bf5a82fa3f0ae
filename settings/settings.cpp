/*
 * Carries the settings between g_saver and the INI file, and fetches the texts the module shows.
 * LoadSaverTexts has to come first, because the file name and the key of the password flag are
 * themselves string-table entries; the section name is loaded separately at start-up. Saving joins
 * the three settings into one list for a single write.
 */
#include "settings/settings.h"

#include "graphic.h"
#include "shell/saver_state.h"

void LoadSaverTexts()
{
    HINSTANCE hInstance = g_saver.hMainInstance;

    // LoadString cuts a text to the size given, NUL included, so a longer string needs a larger
    // field in SaverState. The 13 bytes of szIniFile hold an 8.3 name: 8 + 1 + 3 characters and
    // the NUL.
    LoadString(hInstance, IDS_PASSWORDFLAGKEY, g_saver.szPasswordFlagKey, sizeof g_saver.szPasswordFlagKey);
    LoadString(hInstance, IDS_INIFILE, g_saver.szIniFile, sizeof g_saver.szIniFile);
    LoadString(hInstance, IDS_GENERALSECTION, g_saver.szGeneralSection, sizeof g_saver.szGeneralSection);
    LoadString(hInstance, IDS_PASSWORDKEY, g_saver.szPasswordKey, sizeof g_saver.szPasswordKey);
    LoadString(hInstance, IDS_MISMATCH, g_saver.szMismatchText, sizeof g_saver.szMismatchText);
    LoadString(hInstance, IDS_PASSWORDCAPTION, g_saver.szPasswordCaption, sizeof g_saver.szPasswordCaption);
    LoadString(hInstance, IDS_BADOLDPASSWORD, g_saver.szBadOldPasswordText, sizeof g_saver.szBadOldPasswordText);
    LoadString(hInstance, IDS_HELPMISSING, g_saver.szHelpMissingText, sizeof g_saver.szHelpMissingText);
    LoadString(hInstance, IDS_WRITEFAILED, g_saver.szWriteFailedText, sizeof g_saver.szWriteFailedText);
}

void ReadSaverSettings()
{
    g_saver.fClearScreen = (BOOL)GetPrivateProfileInt(g_saver.szSaverSection, CLEAR_KEY, 0, g_saver.szIniFile);
    g_saver.wSpeed = (INT)GetPrivateProfileInt(g_saver.szSaverSection, SPEED_KEY, 1, g_saver.szIniFile);
    /* Any non-zero value is on; kept as 1 so that the check box can toggle it off again. */
    g_saver.fPasswordProtected =
        (BOOL)(GetPrivateProfileInt(g_saver.szSaverSection, g_saver.szPasswordFlagKey, 0, g_saver.szIniFile) != 0);
}

/* The three entries and the empty one that ends them, with the longest key the string table may
   give and five digits each, fit ENTRIES_SIZE. */
#define ENTRIES_SIZE 80

LPSTR AddSettingEntry(LPSTR lpszEntry, LPCSTR lpszKey, WORD wValue)
{
    // wsprintf returns the length without the NUL, and the 1 steps past it: "Speed=10" is 8
    // characters, so the next entry starts 9 bytes on. Room is not checked here; the caller must
    // provide it.
    return lpszEntry + wsprintf(lpszEntry, "%s=%u", lpszKey, wValue) + 1;
}

BOOL WriteSaverSettings()
{
    // The worst case is 12 bytes for "Speed=65535", 28 for a 21-character flag key, 12 for
    // "Clear=65535" and 1 for the closing NUL: 53 of 80.
    char szEntries[ENTRIES_SIZE];
    LPSTR lpszEnd;

    lpszEnd = AddSettingEntry(szEntries, SPEED_KEY, (WORD)g_saver.wSpeed);
    lpszEnd = AddSettingEntry(lpszEnd, g_saver.szPasswordFlagKey, (WORD)g_saver.fPasswordProtected);
    lpszEnd = AddSettingEntry(lpszEnd, CLEAR_KEY, (WORD)g_saver.fClearScreen);
    *lpszEnd = '\0';
    return WritePrivateProfileEntries(g_saver.szSaverSection, szEntries, g_saver.szIniFile);
}

void ShowWriteFailure(HWND hDlg, LPCSTR lpszFormat, LPCSTR lpszCaption, UINT uIcon)
{
    char szReason[256];
    // The reason takes at most 255 characters, so a format with one "%s" may have up to 258
    // characters before the text outgrows this buffer.
    char szText[512];

    GetPrivateProfileWriteError(szReason, sizeof szReason);
    wsprintf(szText, lpszFormat, (LPSTR)szReason);
    MessageBox(hDlg, szText, lpszCaption, MB_OK | uIcon);
}
