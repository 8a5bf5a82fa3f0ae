/*
 * Writes an animated GIF through giflib. The constructor puts down the screen size, the palette
 * and the looping extension; each frame then follows as a timing block, an image position and
 * palette indices. The bytes giflib produces collect in memory through a callback and reach the
 * descriptor in large pieces, the remainder when the file is closed explicitly. A failure while
 * writing releases giflib's state and the descriptor before it throws.
 */
#include "win16/host/headless/gif_encoder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace win16::host {

namespace {

std::string Why(int error)
{
    const char* text = GifErrorString(error);
    return text != nullptr ? text : "GIF error " + std::to_string(error);
}

}  // namespace

// giflib would create the file readable by its owner only; a recording is meant to be shared.
GifEncoder::GifEncoder(const std::string& path, int width, int height)
    : path_(path), file_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666))
{
    if (!file_.Valid())
        throw GifError("cannot write '" + path + "': " + std::strerror(errno));
    int error = 0;
    gif_ = EGifOpen(this, &GifEncoder::Output, &error);
    if (gif_ == nullptr)
        throw GifError("cannot write '" + path + "': " + Why(error));
    // Extensions need the GIF89 format, and the version has to be set before the screen descriptor
    // writes the header.
    EGifSetGifVersion(gif_, true);

    GifColorType colours[RecordingPalette::kSize];
    const auto& palette = RecordingPalette::Colours();
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{GetRValue(palette[i]), GetGValue(palette[i]), GetBValue(palette[i])};
    ColorMapObject* map = GifMakeMapObject(RecordingPalette::kSize, colours);
    const int put = EGifPutScreenDesc(gif_, width, height, 8, 0, map);
    // giflib keeps its own copy of the map, so this one is freed whether or not the call
    // succeeded.
    GifFreeMapObject(map);
    if (put == GIF_ERROR)
        Fail(gif_->Error);

    // Loop forever, so a short run can be watched.
    static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block 1 followed by a 16-bit loop count of 0, which means without end.
    static const GifByteType kLoopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kNetscape, kNetscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        Fail(gif_->Error);
}

GifEncoder::~GifEncoder()
{
    if (gif_ != nullptr) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
    }
}

// Also releases giflib's state when the constructor fails, as no destructor runs then. A system
// error noted by WriteOut is preferred to giflib's code, which says less about the cause.
void GifEncoder::Fail(int error)
{
    if (gif_ != nullptr) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
        gif_ = nullptr;
    }
    file_.Close();
    throw GifError("cannot write '" + path_ + "': " + (write_errno_ != 0 ? std::strerror(write_errno_) : Why(error)));
}

int GifEncoder::Output(GifFileType* gif, const GifByteType* bytes, int length)
{
    GifEncoder& encoder = *static_cast<GifEncoder*>(gif->UserData);
    encoder.unwritten_.insert(encoder.unwritten_.end(), bytes, bytes + length);
    // Returning fewer bytes than given makes giflib report a write error.
    if (encoder.unwritten_.size() >= kWriteBytes && !encoder.WriteOut())
        return 0;
    return length;
}

bool GifEncoder::WriteOut()
{
    const GifByteType* next = unwritten_.data();
    size_t left = unwritten_.size();
    while (left > 0) {
        const ssize_t written = ::write(file_.Get(), next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so EIO is noted instead.
            write_errno_ = written < 0 ? errno : EIO;
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    unwritten_.clear();
    return true;
}

void GifEncoder::Write(const RECT& area, const std::vector<COLORREF>& colours, uint32_t delay_cs)
{
    if (gif_ == nullptr)
        return;
    GraphicsControlBlock control{};
    // Each frame stays on screen, so the next needs to cover only the part that changed.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(delay_cs);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR ||
        EGifPutImageDesc(gif_, area.left, area.top, width, height, false, nullptr) == GIF_ERROR)
        Fail(gif_->Error);
    // The whole frame goes to the encoder at once; its storage is kept for the next one.
    indices_.resize(colours.size());
    std::transform(colours.begin(), colours.end(), indices_.begin(),
                   [this](COLORREF colour) { return palette_.IndexOf(colour); });
    // Needs width * height entries in colours; rows follow each other, so a 10 by 4 area is one
    // line of 40 indices.
    if (EGifPutLine(gif_, indices_.data(), width * height) == GIF_ERROR)
        Fail(gif_->Error);
}

void GifEncoder::Close()
{
    if (gif_ == nullptr)
        return;
    int error = 0;
    GifFileType* gif = gif_;
    // Cleared first so that neither Fail nor the destructor closes it a second time.
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        Fail(error);
    // Closing adds the last bytes to the buffer, which may be below kWriteBytes and so still
    // unwritten.
    if (!WriteOut())
        Fail(E_GIF_ERR_WRITE_FAILED);
    if (!file_.Close())
        throw GifError("cannot write '" + path_ + "': " + std::strerror(errno));
}

}  // namespace win16::host
