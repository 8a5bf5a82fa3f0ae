// Drawing a colour bitmap with one colour transparent, in a single copy to the destination.
#pragma once
#include "win16.h"

/* The sprite bitmap ends with the pixels it started with. An invalid sprite, or a DC or bitmap
   that cannot be made, draws nothing; whatever was made by then is released. */
void DrawKeyedSprite(HDC hdcDest, HBITMAP hbmSprite, INT x, INT y, COLORREF crKey);
