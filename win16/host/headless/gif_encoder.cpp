/*
 * Builds a GIF89a stream in the byte buffer unwritten_ and passes it to a file descriptor. The
 * constructor writes out the header, palette and loop block at once; Write then appends frames,
 * which reach the file when enough has gathered, and Close adds the trailer and flushes the rest.
 * A failed write goes through Fail, which sets closed_, so later Write and Close calls return
 * without touching the file.
 */
#include "win16/host/headless/gif_encoder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "win16/host/headless/recording_palette.h"

namespace win16::host {

namespace {

constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kApplicationLabel = 0xFF;
constexpr uint8_t kGraphicsControlLabel = 0xF9;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
// A global palette of 2^8 colours, 8 bits of colour resolution.
constexpr uint8_t kGlobalPalette = 0x80 | (7 << 4) | 7;
// The picture stays when the next frame comes.
constexpr uint8_t kLeaveInPlace = 1 << 2;
constexpr uint8_t kNoTransparentIndex = 0xFF;
// Loop forever, so a short run can be watched.
constexpr uint8_t kLoopForever[] = {kExtension, kApplicationLabel, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E',
                                    '2', '.', '0', 3, 1, 0, 0, 0};

}  // namespace

// Readable by all, as a recording is meant to be shared.
GifEncoder::GifEncoder(const std::string& path, int width, int height)
    : path_(path), file_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666))
{
    if (!file_.Valid())
        throw GifError("cannot write '" + path + "': " + std::strerror(errno));
    for (const char c : {'G', 'I', 'F', '8', '9', 'a'})
        unwritten_.push_back(static_cast<uint8_t>(c));
    PutWord(width);
    PutWord(height);
    unwritten_.insert(unwritten_.end(), {kGlobalPalette, 0, 0});
    for (const COLORREF colour : RecordingPalette::Colours())
        unwritten_.insert(unwritten_.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
    unwritten_.insert(unwritten_.end(), std::begin(kLoopForever), std::end(kLoopForever));
    if (!WriteOut())
        Fail(errno);
}

// The error comes in as a value because closing the file may change errno before the message is
// made.
void GifEncoder::Fail(int error)
{
    closed_ = true;
    file_.Close();
    throw GifError("cannot write '" + path_ + "': " + std::strerror(error));
}

// Low byte first, as GIF stores its words: 640 (0x0280) goes out as 0x80, 0x02. Bits above the
// sixteenth are dropped, so a delay of 65536 would become 0; callers keep within 65535.
void GifEncoder::PutWord(int value)
{
    unwritten_.push_back(static_cast<uint8_t>(value & 0xFF));
    unwritten_.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

bool GifEncoder::WriteOut()
{
    const uint8_t* next = unwritten_.data();
    size_t left = unwritten_.size();
    while (left > 0) {
        const ssize_t written = ::write(file_.Get(), next, left);
        if (written < 0 && errno == EINTR)
            continue;
        // On failure unwritten_ still holds bytes that were already written, so calling again
        // would repeat them.
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    unwritten_.clear();
    return true;
}

void GifEncoder::Write(const RECT& area, std::span<const uint8_t> indices, uint32_t delay_cs)
{
    // The LZW coder reads the first pixel unconditionally, so an empty frame must stop here.
    if (closed_ || indices.empty())
        return;
    unwritten_.insert(unwritten_.end(), {kExtension, kGraphicsControlLabel, 4, kLeaveInPlace});
    PutWord(static_cast<int>(delay_cs));
    unwritten_.insert(unwritten_.end(), {kNoTransparentIndex, 0, kImageSeparator});
    PutWord(area.left);
    PutWord(area.top);
    PutWord(area.right - area.left);
    PutWord(area.bottom - area.top);
    unwritten_.push_back(0);  // no palette of its own, not interlaced
    lzw_.Encode(indices.data(), indices.size(), unwritten_);
    // A write error may surface frames after the one that caused it was added.
    if (unwritten_.size() >= kWriteBytes && !WriteOut())
        Fail(errno);
}

void GifEncoder::Close()
{
    if (closed_)
        return;
    unwritten_.push_back(kTrailer);
    if (!WriteOut())
        Fail(errno);
    // Set before the file is closed, so a failing close is reported once and not tried again.
    closed_ = true;
    if (!file_.Close())
        throw GifError("cannot write '" + path_ + "': " + std::strerror(errno));
}

}  // namespace win16::host
