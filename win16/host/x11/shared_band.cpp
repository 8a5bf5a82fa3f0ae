/*
 * Makes a memory segment that this program and the X server both map, wraps it in an XImage and
 * copies window rows into it. The constructor goes step by step through extension, image, segment,
 * local mapping and server attach; a failure at any step leaves image_ null. Read needs a band
 * whose image is not null.
 */
#include "win16/host/x11/shared_band.h"

#include <sys/ipc.h>
#include <sys/shm.h>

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

SharedBand::SharedBand(Display* display, int width, int rows) : display_(display)
{
    if (!XShmQueryExtension(display_))
        return;
    const int screen = DefaultScreen(display_);
    XImage* image = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                    nullptr, &segment_, static_cast<unsigned>(width), static_cast<unsigned>(rows));
    if (image == nullptr)
        return;
    // The image is created without data first because its bytes_per_line, padding included,
    // decides the segment's size.
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * rows, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image);
        return;
    }
    segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    // Marked for removal at once, so the segment goes away with us however the run ends.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (segment_.shmaddr == reinterpret_cast<char*>(-1)) {
        XDestroyImage(image);
        return;
    }
    image->data = segment_.shmaddr;
    g_attach_failed = false;
    // Errors of earlier requests still go to the previous handler. The second XSync makes the
    // server answer the attach before that handler is put back.
    XSync(display_, False);
    const auto previous = XSetErrorHandler(NoteAttachError);
    const Status attached = XShmAttach(display_, &segment_);
    XSync(display_, False);
    XSetErrorHandler(previous);
    if (!attached || g_attach_failed) {
        shmdt(segment_.shmaddr);
        // The mapping is gone, so the image must not keep its address.
        image->data = nullptr;
        XDestroyImage(image);
        return;
    }
    image_ = image;
}

SharedBand::~SharedBand()
{
    if (image_ == nullptr)
        return;
    XShmDetach(display_, &segment_);
    // Waits until the server has dealt with the detach before our own mapping goes.
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
}

bool SharedBand::Read(Window source, int y) { return XShmGetImage(display_, source, image_, 0, y, AllPlanes) != 0; }

}  // namespace win16::host
