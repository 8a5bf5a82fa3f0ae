#pragma once
// The file of a recording (giflib): the screen's size, the palette, endless looping, then frames
// of screen pixels mapped to the palette. giflib's output goes to the file in large writes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "win16/core/file_descriptor.h"
#include "win16/host/headless/recording_palette.h"

struct GifFileType;

namespace win16::host {

class GifError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GifEncoder {
public:
    // Throws GifError when the file cannot be created.
    GifEncoder(const std::string& path, int width, int height);
    // Closes the file without reporting; Close reports.
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // A frame of area's pixels, row after row, shown for delay_cs. Throws GifError.
    void Write(const RECT& area, const std::vector<COLORREF>& colours, uint32_t delay_cs);
    // Ends the file; later calls do nothing. Throws GifError.
    void Close();

private:
    [[noreturn]] void Fail(int error);
    // giflib hands its output here in small pieces.
    static int Output(GifFileType* gif, const unsigned char* bytes, int length);
    bool WriteOut();

    static constexpr size_t kWriteBytes = 64 * 1024;

    std::string path_;
    FileDescriptor file_;
    GifFileType* gif_ = nullptr;
    std::vector<unsigned char> unwritten_;
    int write_errno_ = 0;  // why the last write failed
    RecordingPalette palette_;
    std::vector<uint8_t> indices_;  // the palette indices of the frame being written
};

}  // namespace win16::host
