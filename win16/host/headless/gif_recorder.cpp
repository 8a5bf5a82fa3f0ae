#include "win16/host/headless/gif_recorder.h"

#include <algorithm>
#include <cstring>
#include <span>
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

// Compared in place, two pixels at a time, which the compiler turns into a vector or two.
bool SameRun(const COLORREF* a, const COLORREF* b)
{
    uint64_t differ = 0;
    for (int i = 0; i < kRun; i += 2) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        differ |= x ^ y;
    }
    return differ == 0;
}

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

}  // namespace

GifRecorder::GifRecorder(const std::string& path, int width, int height)
    : width_(width), height_(height), encoder_(path, width, height)
{
}

GifRecorder::~GifRecorder()
{
    try {
        Finish(pending_ ? pending_->last_change_ms : 0);
    } catch (const GifError&) {
        // Destruction only happens on a path that already reports its own failure.
    }
}

RECT GifRecorder::TakeChanges(const PixelView& screen, RECT area)
{
    RECT changed{static_cast<INT>(width_), static_cast<INT>(height_), 0, 0};
    const int width = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) {
        const COLORREF* now = screen.pixels + static_cast<size_t>(y) * screen.width + area.left;
        const size_t at = static_cast<size_t>(y) * width_ + area.left;
        const auto [first, end] = DifferingSpan(now, shown_.data() + at, width);
        if (first == width)
            continue;
        Take(now + first, end - first, at + first);
        changed = RECT{std::min<INT>(changed.left, static_cast<INT>(area.left + first)),
                       std::min<INT>(changed.top, static_cast<INT>(y)),
                       std::max<INT>(changed.right, static_cast<INT>(area.left + end)), static_cast<INT>(y + 1)};
    }
    return changed;
}

void GifRecorder::Take(const COLORREF* pixels, int count, size_t at)
{
    std::copy(pixels, pixels + count, shown_.begin() + static_cast<ptrdiff_t>(at));
    uint8_t* index = shown_indices_.data() + at;
    // A colour is looked up once for a run of it.
    COLORREF last = pixels[0];
    uint8_t last_index = palette_.IndexOf(last);
    for (int x = 0; x < count; ++x) {
        if (pixels[x] != last) {
            last = pixels[x];
            last_index = palette_.IndexOf(last);
        }
        index[x] = last_index;
    }
}

void GifRecorder::TakeOutPending()
{
    const RECT area = pending_->area;
    const int width = area.right - area.left;
    frame_.resize(static_cast<size_t>(width) * (area.bottom - area.top));
    for (int y = area.top; y < area.bottom; ++y) {
        const uint8_t* row = shown_indices_.data() + static_cast<size_t>(y) * width_ + area.left;
        std::copy(row, row + width, frame_.begin() + static_cast<ptrdiff_t>(y - area.top) * width);
    }
    pending_->taken_out = true;
}

void GifRecorder::Changed(const PixelView& screen, RECT damage, uint32_t now_ms)
{
    if (finished_)
        return;
    if (!pending_) {
        shown_.resize(static_cast<size_t>(width_) * height_);
        shown_indices_.resize(shown_.size());
        for (int y = 0; y < height_; ++y)
            Take(screen.pixels + static_cast<size_t>(y) * screen.width, width_, static_cast<size_t>(y) * width_);
        const RECT whole{0, 0, static_cast<INT>(width_), static_cast<INT>(height_)};
        pending_ = Pending{whole, now_ms, now_ms};
        return;
    }
    damage = Clip(damage, width_, height_);
    if (IsEmpty(damage))
        return;
    // A change in a later centisecond ends the pending frame: its pixels leave shown_ before
    // the change reaches it.
    const bool later = Centiseconds(now_ms) != Centiseconds(pending_->time_ms);
    if (later && !pending_->taken_out)
        TakeOutPending();
    // Only what differs from the picture the GIF shows by now goes into the frame; a change that
    // changed nothing lengthens the frame before.
    const RECT changed = TakeChanges(screen, damage);
    if (IsEmpty(changed)) {
        pending_->last_change_ms = now_ms;
        return;
    }
    if (!later) {
        pending_ = Pending{Union(pending_->area, changed), pending_->time_ms, pending_->time_ms};
        return;
    }
    WritePending(Centiseconds(now_ms) - Centiseconds(pending_->time_ms));
    pending_ = Pending{changed, now_ms, now_ms};
}

void GifRecorder::WritePending(uint32_t delay_cs)
{
    if (!pending_->taken_out)
        TakeOutPending();
    // Out of pending_ before the write, so a write that fails leaves no frame for Finish.
    const RECT area = pending_->area;
    pending_.reset();
    encoder_.Write(area, frame_, std::min(delay_cs, kMaxDelayCs));
    // A pause longer than one frame's delay can hold continues as one unchanged pixel.
    const RECT corner{area.left, area.top, static_cast<INT>(area.left + 1), static_cast<INT>(area.top + 1)};
    for (delay_cs -= std::min(delay_cs, kMaxDelayCs); delay_cs > 0; delay_cs -= std::min(delay_cs, kMaxDelayCs))
        encoder_.Write(corner, std::span(frame_.data(), 1), std::min(delay_cs, kMaxDelayCs));
}

void GifRecorder::Finish(uint32_t now_ms)
{
    if (finished_)
        return;
    finished_ = true;
    if (pending_) {
        // The picture of the last change shows a while even when the run ends right after it.
        const uint32_t last_cs = Centiseconds(pending_->last_change_ms);
        const uint32_t after_cs = Centiseconds(std::max(now_ms, pending_->last_change_ms)) - last_cs;
        WritePending(last_cs - Centiseconds(pending_->time_ms) + std::max(after_cs, Centiseconds(kFinalFrameMinMs)));
    }
    encoder_.Close();
}

}  // namespace win16::host
