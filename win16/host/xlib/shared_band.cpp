/*
 * Sets up a System V segment that both this process and the server map, with an XImage laid over
 * it. Each step that fails undoes the earlier ones and leaves image_ null, which callers must
 * check before Read.
 */
#include "win16/host/xlib/shared_band.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include "win16/host/xlib/x11_error_trap.h"

namespace win16::host {

SharedBand::SharedBand(Display* display, int width, int rows) : display_(display)
{
    if (!XShmQueryExtension(display_))
        return;
    const int screen = DefaultScreen(display_);
    XImage* image = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                    nullptr, &segment_, static_cast<unsigned>(width), static_cast<unsigned>(rows));
    if (image == nullptr)
        return;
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
    // Attaching fails on a remote server; that must not end the program.
    X11ErrorTrap trap(display_);
    const Status attached = XShmAttach(display_, &segment_);
    // XShmAttach just queues the request, so a refusal shows up when Check has waited for the
    // server's answer.
    if (!attached || trap.Check()) {
        shmdt(segment_.shmaddr);
        // The pixels belong to the segment, which shmdt has just unmapped, so the image must not
        // keep pointing at them.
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
    // Waits until the server has handled the detach before the memory is unmapped here.
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
}

bool SharedBand::Read(Window source, int y, int rows)
{
    // The image's height sets how many rows the server copies, so a short last band doesn't reach
    // below the window.
    image_->height = rows;
    return XShmGetImage(display_, source, image_, 0, y, AllPlanes) != 0;
}

}  // namespace win16::host
