/*
 * Writes zeros through a volatile pointer; a count of zero or less writes nothing.
 */
#include "password/clear_text.h"

void ClearText(LPSTR lpszBuffer, INT cbBuffer)
{
    volatile char* lpch = lpszBuffer;
    INT i;

    for (i = 0; i < cbBuffer; i++)
        lpch[i] = 0;
}
