/*
 * Formats an error with its place in the source, and cuts a path down to what follows its last
 * slash.
 */
#include "rc/diagnostic.h"

namespace rc {

std::string CompileError::Describe() const {
    if (pos_.line > 0)
        return pos_.file + ":" + std::to_string(pos_.line) + ": " + what();
    return pos_.file + ": " + what();
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace rc
