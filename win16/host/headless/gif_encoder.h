#pragma once
// The file of a recording, a GIF89a: the screen's size, the recording palette, endless looping,
// then frames of palette indices, each with its delay. The bytes are gathered and reach the file
// in large writes.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "win16/core/file_descriptor.h"
#include "win16/host/headless/gif_lzw.h"
#include "win16/types.h"

namespace win16::host {

class GifError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GifEncoder {
public:
    // Throws GifError when the file cannot be created.
    GifEncoder(const std::string& path, int width, int height);
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // A frame of area's pixels (palette indices, row after row), shown for delay_cs. Throws GifError.
    void Write(const RECT& area, std::span<const uint8_t> indices, uint32_t delay_cs);
    // Ends the file; later calls do nothing. Throws GifError.
    void Close();

private:
    [[noreturn]] void Fail(int error);
    void PutWord(int value);
    // Writes what has gathered; false, with errno kept, when the file takes it not.
    bool WriteOut();

    static constexpr size_t kWriteBytes = 64 * 1024;

    std::string path_;
    FileDescriptor file_;
    bool closed_ = false;
    std::vector<uint8_t> unwritten_;
    GifLzw lzw_;
};

}  // namespace win16::host
