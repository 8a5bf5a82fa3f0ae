/*
 * Claims a selection named after the default screen, with a tiny window that is not mapped as its
 * owner. The claim lasts as long as that window, so destroying the object gives it up.
 */
#include "win16/host/xlib/display_instance.h"

#include <string>

namespace win16::host {

DisplayInstance::DisplayInstance(Display* display) : display_(display)
{
    const int screen = DefaultScreen(display_);
    const std::string name = "_TOBRINEL_INSTANCE_S" + std::to_string(screen);
    const Atom selection = XInternAtom(display_, name.c_str(), False);
    owner_ = XCreateWindow(display_, RootWindow(display_, screen), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                           0, nullptr);
    // Looking and claiming in one step: two programs starting together must not both come first.
    XGrabServer(display_);
    if (XGetSelectionOwner(display_, selection) == None) {
        XSetSelectionOwner(display_, selection, owner_, CurrentTime);
        // Asking the server again makes first_ rest on its answer, not on the request having been
        // sent.
        first_ = XGetSelectionOwner(display_, selection) == owner_;
    }
    XUngrabServer(display_);
    XFlush(display_);
}

DisplayInstance::~DisplayInstance() { XDestroyWindow(display_, owner_); }

}  // namespace win16::host
