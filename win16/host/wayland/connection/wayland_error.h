#pragma once
// A compositor that cannot be reached or cannot be used, said in one line.
#include <stdexcept>

namespace win16::host {

class WaylandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace win16::host
