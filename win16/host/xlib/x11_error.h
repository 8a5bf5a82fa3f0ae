#pragma once
// A failure of the X display the run cannot go on without: no connection, an image the server refuses.
#include <stdexcept>

namespace win16::host {

class X11Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace win16::host
