/*
 * Copies rectangles of the framebuffer into an XImage of the screen's size and has the X server
 * draw them in a window. The constructor tries shared memory first and falls back to ordinary
 * memory; shared_ records which it got and decides how Show sends the pixels and how the
 * destructor frees them. A rectangle keeps its screen coordinates inside the image, and only its
 * target in the window is shifted.
 */
#include "win16/host/x11/frame_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

#include "win16/host/x11/x11_error.h"
#include "win16/host/x11/x11_pixels.h"

namespace win16::host {

namespace {

// Attaching fails asynchronously on a remote server; the error must not end the program.
bool g_attach_failed = false;
int NoteAttachError(Display*, XErrorEvent*)
{
    g_attach_failed = true;
    return 0;
}

}  // namespace

FrameImage::FrameImage(Display* display, int width, int height) : display_(display)
{
    if (TryShared(width, height))
        return;
    const int screen = DefaultScreen(display_);
    image_ = XCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap, 0,
                          nullptr, width, height, 32, 0);
    if (image_ == nullptr)
        throw X11Error("cannot make an image of the screen's size for the X display");
    // The buffer comes from calloc because XDestroyImage releases it with free.
    image_->data = static_cast<char*>(std::calloc(static_cast<size_t>(image_->bytes_per_line), height));
    if (image_->data == nullptr) {
        // The destructor does not run when a constructor throws, so the image is released here.
        XDestroyImage(image_);
        throw X11Error("no memory for an image of the screen");
    }
}

bool FrameImage::TryShared(int width, int height)
{
    if (!XShmQueryExtension(display_))
        return false;
    const int screen = DefaultScreen(display_);
    image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                             nullptr, &segment_, width, height);
    if (image_ == nullptr)
        return false;
    // Each failure from here on undoes what was made and leaves image_ null, so the constructor
    // can start over with a plain image.
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image_);
        image_ = nullptr;
        return false;
    }
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    // Marked for removal at once, so the segment goes away with us however the run ends.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (segment_.shmaddr == reinterpret_cast<char*>(-1)) {
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
        return false;
    }
    g_attach_failed = false;
    // Xlib's error handler is shared by the whole process. This sync lets errors of earlier
    // requests reach the previous handler; the one after the attach brings in the attach's own
    // error before that handler returns.
    XSync(display_, False);
    const auto previous = XSetErrorHandler(NoteAttachError);
    // The segment is already marked for removal, but Linux still lets the server attach by id
    // while our own attachment keeps it alive.
    const Status attached = XShmAttach(display_, &segment_);
    XSync(display_, False);
    XSetErrorHandler(previous);
    if (!attached || g_attach_failed) {
        shmdt(segment_.shmaddr);
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
        return false;
    }
    shared_ = true;
    return true;
}

FrameImage::~FrameImage()
{
    if (shared_) {
        // The server lets go first, and the sync waits for that before our own mapping is dropped.
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        image_->data = nullptr;
    }
    XDestroyImage(image_);
}

void FrameImage::Show(const PixelView& screen, const RECT& area, Window window, GC gc, POINT origin)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    CopyToImage(screen, area, *image_);
    if (shared_) {
        // The source is in screen coordinates, the target in window coordinates: area.left 120
        // with origin.x 100 draws at x 20.
        XShmPutImage(display_, window, gc, image_, area.left, area.top, area.left - origin.x, area.top - origin.y, width,
                     height, False);
        // The server reads the shared pixels later; they must not change before it has.
        XSync(display_, False);
    } else {
        XPutImage(display_, window, gc, image_, area.left, area.top, area.left - origin.x, area.top - origin.y, width,
                  height);
    }
}

}  // namespace win16::host
