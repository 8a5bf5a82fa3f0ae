// Free of the platform's headers: the protocol's BOOL is not the API's.
#include "win16/host/xlib/blank_cursor.h"

#include <X11/Xlibint.h>

namespace win16::host {

namespace {

// The requests as XCreatePixmap and XCreatePixmapCursor send them, without their hooks.
Pixmap NewBitmap(Display* dpy)
{
    LockDisplay(dpy);
    xCreatePixmapReq* req = nullptr;
    GetReq(CreatePixmap, req);
    const Pixmap pixmap = XAllocID(dpy);
    req->depth = 1;
    req->pid = static_cast<CARD32>(pixmap);
    req->drawable = static_cast<CARD32>(DefaultRootWindow(dpy));
    req->width = req->height = 1;
    UnlockDisplay(dpy);
    SyncHandle();
    return pixmap;
}

Cursor NewCursor(Display* dpy, Pixmap picture)
{
    LockDisplay(dpy);
    xCreateCursorReq* req = nullptr;
    GetReq(CreateCursor, req);
    const Cursor cursor = XAllocID(dpy);
    req->cid = static_cast<CARD32>(cursor);
    req->source = req->mask = static_cast<CARD32>(picture);
    req->foreRed = req->foreGreen = req->foreBlue = 0;
    req->backRed = req->backGreen = req->backBlue = 0;
    req->x = req->y = 0;
    UnlockDisplay(dpy);
    SyncHandle();
    return cursor;
}

}  // namespace

Cursor MakeBlankCursor(Display* dpy)
{
    const Pixmap blank = NewBitmap(dpy);
    // A new pixmap's contents are undefined; the mask must have no pixel set.
    const GC clear = XCreateGC(dpy, blank, 0, nullptr);
    XSetForeground(dpy, clear, 0);
    XFillRectangle(dpy, blank, clear, 0, 0, 1, 1);
    XFreeGC(dpy, clear);
    const Cursor cursor = NewCursor(dpy, blank);
    XFreePixmap(dpy, blank);
    return cursor;
}

}  // namespace win16::host
