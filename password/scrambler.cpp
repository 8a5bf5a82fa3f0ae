/*
 * Turns a password, in place, into the form kept in the ini file. EncodePassword upper-cases it,
 * then ScrambleText mixes the bytes with the length, their positions, their neighbours and a fixed
 * byte, forwards and then backwards. TryXorByte skips a step whose result IsScrambleSafe refuses.
 * The length stays the same, so the result fits the same buffer.
 */
#include "password/scrambler.h"

// Null is refused too, so scrambling cannot cut the string short.
static BOOL IsScrambleSafe(BYTE b)
{
    if (b >= 0x21 && b <= 0x7E)
        return b != '=' && b != '[' && b != ']';
    return b == 0x91 || b == 0x92 || b >= 0xA0;
}

BOOL TryXorByte(BYTE FAR* lpch, WORD k)
{
    BYTE b = (BYTE)(*lpch ^ (BYTE)(k & 0xFF));

    if (!IsScrambleSafe(b))
        return FALSE;
    *lpch = b;
    return TRUE;
}

void ScrambleText(LPSTR lpszText)
{
    INT nLength = lstrlen(lpszText);
    // A single character gets one pass, since a second would undo it: 'A' goes from 0x41 through
    // 0x40 to 0x2A, and would return through 0x2B to 0x41.
    INT nPasses = nLength < 2 ? nLength : 2;
    INT nPass;
    INT nStep;

    for (nPass = 0; nPass < nPasses; nPass++) {
        for (nStep = 0; nStep < nLength; nStep++) {
            // For "AB" (0x41 0x42) the forward pass gives 0x29 0x68. Backwards, 0x68 becomes 0x6A,
            // where the mix byte would give 0 and is skipped; then 0x29 becomes 0x41, so the
            // result is 0x41 0x6A.
            INT i = nPass == 0 ? nStep : (INT)(nLength - 1 - nStep);
            BYTE ch = (BYTE)lpszText[i];

            /* Every step stands alone: a skipped step leaves the byte for the next one. */
            TryXorByte(&ch, (WORD)nLength);
            if (nStep == 0) {
                TryXorByte(&ch, PASSWORD_MIX_BYTE);
            } else {
                TryXorByte(&ch, (WORD)i);
                TryXorByte(&ch, (BYTE)lpszText[nPass == 0 ? i - 1 : i + 1]);
            }
            lpszText[i] = (char)ch;
        }
    }
}

void EncodePassword(LPSTR lpszText)
{
    // Must come first: afterwards it would alter scrambled bytes.
    AnsiUpper(lpszText);
    ScrambleText(lpszText);
}
