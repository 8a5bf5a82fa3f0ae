#pragma once
// Errors of the resource compiler carry the place in the source that caused them, so the build
// can print them as "file:line: message" and stop.
#include <stdexcept>
#include <string>
#include <utility>

namespace rc {

struct SourcePos {
    std::string file;  // base name, as shown in messages
    int line = 0;
};

class CompileError : public std::runtime_error {
public:
    CompileError(SourcePos pos, const std::string& message)
        : std::runtime_error(message), pos_(std::move(pos)) {}

    const SourcePos& pos() const { return pos_; }
    // "file:line: message", or "file: message" when no line applies.
    std::string Describe() const;

private:
    SourcePos pos_;
};

std::string BaseName(const std::string& path);

}  // namespace rc
