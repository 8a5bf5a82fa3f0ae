/*
 * Draws a bitmap through a one-bit mask made from its key colour. Destination and sprite are each
 * blanked where the other shows, then combined off screen, so the destination changes in one blit.
 * The sprite is modified on the way and restored from a copy.
 */
#include "animation/draw_keyed_sprite.h"

/* The size comes through DPtoLP while the source DC still has its default mapping mode, so it is
   the bitmap's size in pixels whatever mode the destination uses. */
static BOOL GetSpriteSize(HDC hdcSource, HBITMAP hbmSprite, LPPOINT lpptSize)
{
    BITMAP bm;

    if (GetObject(hbmSprite, (INT)sizeof(BITMAP), &bm) == 0)
        return FALSE;
    lpptSize->x = bm.bmWidth;
    lpptSize->y = bm.bmHeight;
    if (!DPtoLP(hdcSource, lpptSize, 1))
        return FALSE;
    return lpptSize->x > 0 && lpptSize->y > 0;
}

void DrawKeyedSprite(HDC hdcDest, HBITMAP hbmSprite, INT x, INT y, COLORREF crKey)
{
    HDC hdcSource;
    HDC hdcBack = 0, hdcObject = 0, hdcWork = 0, hdcSave = 0;
    HBITMAP hbmBack = 0, hbmObject = 0, hbmWork = 0, hbmSave = 0;
    HBITMAP hbmBackOld = 0, hbmObjectOld = 0, hbmWorkOld = 0, hbmSaveOld = 0;
    COLORREF crOldBack;
    POINT ptSize;
    INT w, h;

    hdcSource = CreateCompatibleDC(hdcDest);
    if (hdcSource == 0)
        return;
    if (SelectObject(hdcSource, hbmSprite) == 0 || !GetSpriteSize(hdcSource, hbmSprite, &ptSize)) {
        DeleteDC(hdcSource);
        return;
    }
    w = ptSize.x;
    h = ptSize.y;

    hdcBack = CreateCompatibleDC(hdcDest);
    hdcObject = CreateCompatibleDC(hdcDest);
    hdcWork = CreateCompatibleDC(hdcDest);
    hdcSave = CreateCompatibleDC(hdcDest);

    // Each stage runs only if the one before fully succeeded; handles start at 0, so a failure
    // falls through to the cleanup.
    if (hdcBack && hdcObject && hdcWork && hdcSave) {
        hbmBack = CreateBitmap(w, h, 1, 1, NULL);
        hbmObject = CreateBitmap(w, h, 1, 1, NULL);
        hbmWork = CreateCompatibleBitmap(hdcDest, w, h);
        hbmSave = CreateCompatibleBitmap(hdcDest, w, h);
    }

    if (hbmBack && hbmObject && hbmWork && hbmSave) {
        hbmBackOld = (HBITMAP)SelectObject(hdcBack, hbmBack);
        hbmObjectOld = (HBITMAP)SelectObject(hdcObject, hbmObject);
        hbmWorkOld = (HBITMAP)SelectObject(hdcWork, hbmWork);
        hbmSaveOld = (HBITMAP)SelectObject(hdcSave, hbmSave);
    }

    if (hbmBackOld && hbmObjectOld && hbmWorkOld && hbmSaveOld) {
        SetMapMode(hdcSource, GetMapMode(hdcDest));

        BitBlt(hdcSave, 0, 0, w, h, hdcSource, 0, 0, SRCCOPY);

        // A colour to monochrome blit turns pixels equal to the source's background colour into 1
        // and others into 0, so the mask is 1 where the sprite is transparent.
        crOldBack = SetBkColor(hdcSource, crKey);
        BitBlt(hdcObject, 0, 0, w, h, hdcSource, 0, 0, SRCCOPY);
        // The old background colour must be back before the sprite is masked below, since it is
        // what 1 bits expand to there.
        SetBkColor(hdcSource, crOldBack);

        BitBlt(hdcBack, 0, 0, w, h, hdcObject, 0, 0, NOTSRCCOPY);

        BitBlt(hdcWork, 0, 0, w, h, hdcDest, x, y, SRCCOPY);
        // Mask bits of 0 expand to black and 1 to white, so this blackens the sprite's shape and
        // keeps the surroundings.
        BitBlt(hdcWork, 0, 0, w, h, hdcObject, 0, 0, SRCAND);

        /* The sprite itself loses its key-coloured pixels here; the save copy gives them back below. */
        BitBlt(hdcSource, 0, 0, w, h, hdcBack, 0, 0, SRCAND);
        // Of the two pictures one is black at each pixel, so OR merges them unchanged.
        BitBlt(hdcWork, 0, 0, w, h, hdcSource, 0, 0, SRCPAINT);

        BitBlt(hdcDest, x, y, w, h, hdcWork, 0, 0, SRCCOPY);

        BitBlt(hdcSource, 0, 0, w, h, hdcSave, 0, 0, SRCCOPY);
    }

    // A bitmap cannot be deleted while selected into a DC, so the old ones go back first.
    if (hbmBackOld)
        SelectObject(hdcBack, hbmBackOld);
    if (hbmObjectOld)
        SelectObject(hdcObject, hbmObjectOld);
    if (hbmWorkOld)
        SelectObject(hdcWork, hbmWorkOld);
    if (hbmSaveOld)
        SelectObject(hdcSave, hbmSaveOld);

    if (hbmBack)
        DeleteObject(hbmBack);
    if (hbmObject)
        DeleteObject(hbmObject);
    if (hbmWork)
        DeleteObject(hbmWork);
    if (hbmSave)
        DeleteObject(hbmSave);

    if (hdcWork)
        DeleteDC(hdcWork);
    if (hdcBack)
        DeleteDC(hdcBack);
    if (hdcObject)
        DeleteDC(hdcObject);
    if (hdcSave)
        DeleteDC(hdcSave);
    DeleteDC(hdcSource);
}
