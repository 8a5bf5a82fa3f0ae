// The stored form of a password: upper-cased, then scrambled so that every byte a step changes is
// safe inside an INI value. Checking encodes what was typed and compares; nothing is unscrambled.
#pragma once
#include "win16.h"

// Part of the stored format: every writer and checker must use the same byte. It is no secret;
// the stored form is a scramble, not encryption.
#define PASSWORD_MIX_BYTE 0x6A /* 'j' */

void EncodePassword(LPSTR lpszText);
void ScrambleText(LPSTR lpszText);
BOOL TryXorByte(BYTE FAR* lpch, WORD k);
