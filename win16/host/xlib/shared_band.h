#pragma once
// A band of rows in memory shared with the X server (MIT-SHM), for moving the whole screen at the
// start: the server copies straight into it or out of it instead of through the connection. Made
// for one transfer and dropped after, so it costs no memory while the saver runs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace win16::host {

class SharedBand {
public:
    // Image() is null when the server shares no memory with us (another machine, no extension).
    SharedBand(Display* display, int width, int rows);
    ~SharedBand();
    SharedBand(const SharedBand&) = delete;
    SharedBand& operator=(const SharedBand&) = delete;

    XImage* Image() const { return image_; }
    // rows (at most the band's) from y on of the window's picture into the band.
    bool Read(Window source, int y, int rows);

private:
    Display* display_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
};

}  // namespace win16::host
