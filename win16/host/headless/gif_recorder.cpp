#include "win16/host/headless/gif_recorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace win16::host {

namespace {

constexpr uint32_t kMaxDelayCs = 0xFFFF;

uint32_t Centiseconds(uint32_t ms) { return ms / 10; }

RECT Union(RECT a, RECT b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT Clip(RECT area, int width, int height)
{
    area.left = static_cast<INT>(std::clamp<int>(area.left, 0, width));
    area.top = static_cast<INT>(std::clamp<int>(area.top, 0, height));
    area.right = static_cast<INT>(std::clamp<int>(area.right, area.left, width));
    area.bottom = static_cast<INT>(std::clamp<int>(area.bottom, area.top, height));
    return area;
}

bool IsEmpty(RECT area) { return area.right <= area.left || area.bottom <= area.top; }

// Equal pixels are passed over a run at a time.
constexpr int kRun = 8;

bool SameRun(const COLORREF* a, const COLORREF* b) { return std::memcmp(a, b, kRun * sizeof(COLORREF)) == 0; }

// The first and one past the last place where two rows of count pixels differ; {count, count}
// when they agree.
std::pair<int, int> DifferingSpan(const COLORREF* a, const COLORREF* b, int count)
{
    if (std::memcmp(a, b, static_cast<size_t>(count) * sizeof(COLORREF)) == 0)
        return {count, count};
    int first = 0;
    while (first + kRun <= count && SameRun(a + first, b + first))
        first += kRun;
    while (a[first] == b[first])
        ++first;
    int end = count;
    while (end - kRun > first && SameRun(a + end - kRun, b + end - kRun))
        end -= kRun;
    while (a[end - 1] == b[end - 1])
        --end;
    return {first, end};
}

std::string Why(int error)
{
    const char* text = GifErrorString(error);
    return text != nullptr ? text : "GIF error " + std::to_string(error);
}

}  // namespace

GifRecorder::GifRecorder(const std::string& path, int width, int height)
    : path_(path), width_(width), height_(height), file_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666))
{
    // giflib would create the file readable by its owner only; a recording is meant to be shared.
    if (!file_.Valid())
        throw GifError("cannot write '" + path + "': " + std::strerror(errno));
    int error = 0;
    gif_ = EGifOpen(this, &GifRecorder::Output, &error);
    if (gif_ == nullptr)
        throw GifError("cannot write '" + path + "': " + Why(error));
    EGifSetGifVersion(gif_, true);

    GifColorType colours[RecordingPalette::kSize];
    const auto& palette = RecordingPalette::Colours();
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{GetRValue(palette[i]), GetGValue(palette[i]), GetBValue(palette[i])};
    ColorMapObject* map = GifMakeMapObject(RecordingPalette::kSize, colours);
    const int put = EGifPutScreenDesc(gif_, width, height, 8, 0, map);
    GifFreeMapObject(map);
    if (put == GIF_ERROR)
        Fail("cannot write '" + path_ + "'", gif_->Error);

    // Loop forever, so a short run can be watched.
    static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kNetscape, kNetscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        Fail("cannot write '" + path_ + "'", gif_->Error);
}

GifRecorder::~GifRecorder()
{
    if (gif_ == nullptr)
        return;
    try {
        Finish(pending_ ? pending_->last_change_ms : 0);
    } catch (const GifError&) {
        // Destruction only happens on a path that already reports its own failure.
    }
}

void GifRecorder::Fail(const std::string& what, int error)
{
    if (gif_ != nullptr) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
        gif_ = nullptr;
    }
    file_.Close();
    throw GifError(what + ": " + (write_errno_ != 0 ? std::strerror(write_errno_) : Why(error)));
}

int GifRecorder::Output(GifFileType* gif, const GifByteType* bytes, int length)
{
    GifRecorder& recorder = *static_cast<GifRecorder*>(gif->UserData);
    recorder.unwritten_.insert(recorder.unwritten_.end(), bytes, bytes + length);
    if (recorder.unwritten_.size() >= kWriteBytes && !recorder.WriteOut())
        return 0;
    return length;
}

bool GifRecorder::WriteOut()
{
    const GifByteType* next = unwritten_.data();
    size_t left = unwritten_.size();
    while (left > 0) {
        const ssize_t written = ::write(file_.Get(), next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            write_errno_ = written < 0 ? errno : EIO;
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    unwritten_.clear();
    return true;
}

RECT GifRecorder::ChangedPart(const PixelView& screen, RECT area)
{
    if (shown_.empty()) {
        shown_.assign(screen.pixels, screen.pixels + static_cast<size_t>(width_) * height_);
        return area;
    }
    RECT changed{static_cast<INT>(width_), static_cast<INT>(height_), 0, 0};
    const int width = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) {
        const COLORREF* now = screen.pixels + static_cast<size_t>(y) * screen.width + area.left;
        const COLORREF* was = shown_.data() + static_cast<size_t>(y) * width_ + area.left;
        const auto [first, end] = DifferingSpan(now, was, width);
        if (first == width)
            continue;
        changed = RECT{std::min<INT>(changed.left, static_cast<INT>(area.left + first)),
                       std::min<INT>(changed.top, static_cast<INT>(y)),
                       std::max<INT>(changed.right, static_cast<INT>(area.left + end)), static_cast<INT>(y + 1)};
    }
    return changed;
}

void GifRecorder::Capture(const PixelView& screen, RECT area, uint32_t time_ms)
{
    // The storage of the frame before is used again.
    std::vector<COLORREF> colours = pending_ ? std::move(pending_->colours) : std::move(spare_);
    colours.clear();
    for (int y = area.top; y < area.bottom; ++y) {
        const COLORREF* row = screen.pixels + static_cast<size_t>(y) * screen.width + area.left;
        colours.insert(colours.end(), row, row + (area.right - area.left));
        std::copy(row, row + (area.right - area.left), shown_.begin() + static_cast<ptrdiff_t>(y) * width_ + area.left);
    }
    pending_ = Frame{area, std::move(colours), time_ms, time_ms};
}

void GifRecorder::Changed(const PixelView& screen, RECT damage, uint32_t now_ms)
{
    if (gif_ == nullptr)
        return;
    if (!pending_) {
        const RECT whole{0, 0, static_cast<INT>(width_), static_cast<INT>(height_)};
        Capture(screen, ChangedPart(screen, whole), now_ms);
        return;
    }
    damage = Clip(damage, width_, height_);
    if (IsEmpty(damage))
        return;
    // Only what differs from the picture the GIF shows by now goes into the frame; a change that
    // changed nothing lengthens the frame before.
    const RECT changed = ChangedPart(screen, damage);
    if (IsEmpty(changed)) {
        pending_->last_change_ms = now_ms;
        return;
    }
    if (Centiseconds(now_ms) == Centiseconds(pending_->time_ms)) {
        Capture(screen, Union(pending_->area, changed), pending_->time_ms);
        return;
    }
    WritePending(Centiseconds(now_ms) - Centiseconds(pending_->time_ms));
    Capture(screen, changed, now_ms);
}

void GifRecorder::WritePending(uint32_t delay_cs)
{
    WriteFrame(*pending_, std::min(delay_cs, kMaxDelayCs));
    // A pause longer than one frame's delay can hold continues as one unchanged pixel.
    for (delay_cs -= std::min(delay_cs, kMaxDelayCs); delay_cs > 0; delay_cs -= std::min(delay_cs, kMaxDelayCs)) {
        Frame hold;
        hold.area = RECT{pending_->area.left, pending_->area.top, static_cast<INT>(pending_->area.left + 1),
                         static_cast<INT>(pending_->area.top + 1)};
        hold.colours = {pending_->colours.front()};
        WriteFrame(hold, std::min(delay_cs, kMaxDelayCs));
    }
    spare_ = std::move(pending_->colours);
    pending_.reset();
}

void GifRecorder::WriteFrame(const Frame& frame, uint32_t delay_cs)
{
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(delay_cs);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    const RECT& area = frame.area;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR ||
        EGifPutImageDesc(gif_, area.left, area.top, width, height, false, nullptr) == GIF_ERROR)
        Fail("cannot write '" + path_ + "'", gif_->Error);
    // The whole frame goes to the encoder at once; its storage is kept for the next one.
    indices_.resize(frame.colours.size());
    std::transform(frame.colours.begin(), frame.colours.end(), indices_.begin(),
                   [this](COLORREF colour) { return palette_.IndexOf(colour); });
    if (EGifPutLine(gif_, indices_.data(), width * height) == GIF_ERROR)
        Fail("cannot write '" + path_ + "'", gif_->Error);
}

void GifRecorder::Finish(uint32_t now_ms)
{
    if (gif_ == nullptr)
        return;
    if (pending_) {
        // The picture of the last change shows a while even when the run ends right after it.
        const uint32_t last_cs = Centiseconds(pending_->last_change_ms);
        const uint32_t after_cs = Centiseconds(std::max(now_ms, pending_->last_change_ms)) - last_cs;
        WritePending(last_cs - Centiseconds(pending_->time_ms) + std::max(after_cs, Centiseconds(kFinalFrameMinMs)));
    }
    int error = 0;
    GifFileType* gif = gif_;
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        Fail("cannot write '" + path_ + "'", error);
    if (!WriteOut())
        Fail("cannot write '" + path_ + "'", E_GIF_ERR_WRITE_FAILED);
    if (!file_.Close())
        throw GifError("cannot write '" + path_ + "': " + std::strerror(errno));
}

}  // namespace win16::host
