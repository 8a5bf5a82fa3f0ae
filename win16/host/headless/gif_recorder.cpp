#include "win16/host/headless/gif_recorder.h"

#include <algorithm>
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
    std::vector<COLORREF> colours = pending_ ? std::move(pending_->colours) : encoder_.SpareStorage();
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
    if (finished_)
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
    // Out of pending_ before the write, so a write that fails leaves no emptied frame for Finish.
    Frame frame = std::move(*pending_);
    pending_.reset();
    const RECT corner{frame.area.left, frame.area.top, static_cast<INT>(frame.area.left + 1),
                      static_cast<INT>(frame.area.top + 1)};
    const COLORREF corner_colour = frame.colours.front();
    encoder_.Write({frame.area, std::move(frame.colours), std::min(delay_cs, kMaxDelayCs)});
    // A pause longer than one frame's delay can hold continues as one unchanged pixel.
    for (delay_cs -= std::min(delay_cs, kMaxDelayCs); delay_cs > 0; delay_cs -= std::min(delay_cs, kMaxDelayCs))
        encoder_.Write({corner, {corner_colour}, std::min(delay_cs, kMaxDelayCs)});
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
