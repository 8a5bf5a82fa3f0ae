#pragma once
// A compositor that cannot be reached or cannot be used, said in one line.
#include <stdexcept>

namespace win16::host {

class WaylandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The compositor went away, or ended the connection over a protocol error.
class WaylandGone : public WaylandError {
public:
    using WaylandError::WaylandError;
};

}  // namespace win16::host
