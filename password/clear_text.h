// Wiping buffers that held a typed password.
#pragma once
#include "win16.h"

/* Overwrites the whole buffer; the writes are not optimised away although the buffer is not read again. */
void ClearText(LPSTR lpszBuffer, INT cbBuffer);
