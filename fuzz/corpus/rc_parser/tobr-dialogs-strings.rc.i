# 0 "resources/tobr.rc"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "resources/tobr.rc"
# 1 "win16/include/win16.h" 1
# 1 "win16/include/win16/types.h" 1
# 4 "win16/include/win16.h" 2
# 1 "win16/include/win16/kernel.h" 1
# 5 "win16/include/win16.h" 2
# 1 "win16/include/win16/user.h" 1
# 6 "win16/include/win16.h" 2
# 1 "win16/include/win16/gdi.h" 1
# 7 "win16/include/win16.h" 2
# 3 "resources/tobr.rc" 2
# 1 "resources/graphic.h" 1
# 4 "resources/tobr.rc" 2
STRINGTABLE
BEGIN
    1000, "PWProtected"
    1001, "control.ini"
    1002, "ScreenSaver"
    1003, "Password"
    1004, "Die Einträge für Neues Kennwort und Kennwort neu eingeben stimmen nicht überein.\n\nVersuchen Sie es erneut."
    1005, "Kennwortänderung"
    1006, "Der Eintrag für Ihr altes Kennwort ist ungültig.\n\nÜberprüfen Sie Ihr Kennwort und Versuchen Sie es erneut."
    1007, "ScreenSaver.Tobrinel"
    1008, "Die Hilfe zum Kennwort kann nicht angezeigt werden.\n\nDie Hilfedatei TOBRINEL.HLP fehlt."
    1009, "Die Einstellungen konnten nicht in CONTROL.INI gespeichert werden.\n\nPrüfen Sie, ob das Windows-Verzeichnis beschreibbar ist."
END
2000 DIALOG 118, 37, 174, 79
STYLE 0x80L | 0x80000000L | 0x10000000L | 0x00C00000L | 0x00080000L
CAPTION "Änderung des Kennwortes"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "&Altes Kennwort", 100, 4, 3, 80, 14
    EDITTEXT 104, 84, 3, 80, 14, 0x0020L
    LTEXT "&Neues Kennwort", 101, 4, 21, 80, 14
    EDITTEXT 105, 84, 21, 80, 14, 0x0020L
    LTEXT "&Kennwort check", 102, 4, 39, 80, 14
    EDITTEXT 106, 84, 39, 80, 14, 0x0020L
    DEFPUSHBUTTON "OK", 1, 4, 59, 40, 14
    PUSHBUTTON "&Hilfe", 109, 64, 59, 40, 14
    PUSHBUTTON "Abbrechen", 2, 121, 59, 43, 14
END
2001 DIALOG 91, 50, 170, 96
STYLE 0x80L | 0x80000000L | 0x00C00000L | 0x00080000L
CAPTION "Graphics"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "Der Bildschirmschoner, den Sie benutzen, ist kennwortgeschützt. Sie müssen nun Ihr Kennwort eingeben, um den Bildschirmschoner zu deaktivieren.", -1, 30, 3, 140, 40
    LTEXT "&Kennwort:", 103, 31, 45, 40, 14
    EDITTEXT 107, 71, 45, 80, 14, 0x0020L
    DEFPUSHBUTTON "OK", 1, 31, 66, 40, 14
    PUSHBUTTON "Abbrechen", 2, 105, 66, 46, 14
END
2002 DIALOG 69, 31, 174, 79
STYLE 0x80L | 0x80000000L | 0x00C00000L | 0x00080000L
CAPTION "Graphics"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "Falsches Kennwort; Überprüfen Sie Ihr Kennwort und versuchen Sie es nochmal.", -1, 40, 3, 130, 40
    DEFPUSHBUTTON "OK", 1, 70, 50, 40, 14
END
2003 DIALOG 75, 49, 199, 127
STYLE 0x80L | 0x80000000L | 0x10000000L | 0x00C00000L | 0x00080000L
CAPTION "Glimmerhaus: Tobrinel"
FONT 8, "Helv"
BEGIN
    AUTOCHECKBOX "B&ildschirm löschen", 140, 8, 78, 72, 13, 0x00020000L
    DEFPUSHBUTTON "OK", 1, 128, 54, 60, 11, 0x00020000L
    PUSHBUTTON "Abbrechen", 2, 128, 71, 60, 11
    GROUPBOX "Kennworteinstellungen", -1, 5, 93, 190, 30
    PUSHBUTTON "&Kennwort einstellen...", 119, 110, 105, 79, 12
    AUTOCHECKBOX "Kenn&wortschutz", 118, 8, 106, 78, 10
    CONTROL "", 111, "SCROLLBAR", 0x0000L | 0x00010000L, 8, 63, 101, 10
    LTEXT "schnell", 2006, 9, 52, 30, 8
    LTEXT "langsam", 2007, 81, 52, 29, 8
    GROUPBOX "Info", 2008, 5, 7, 190, 40
    LTEXT "Ich tauche auf und blinzle dir zu.", 2009, 14, 19, 162, 8
    LTEXT "Kategorie: Animation", 2010, 14, 31, 150, 8
END
