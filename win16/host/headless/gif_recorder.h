#pragma once
// --record: an animated GIF of a run. One frame per change of the screen, holding the changed
// rectangle cut down to the pixels that really differ; each frame shows for the virtual time until
// the next change, and a change that alters nothing makes no frame. Changed pixels are mapped to
// the palette as they are taken, and a frame is coded as soon as its time is known: coding it
// costs less than handing it to another thread would.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win16/host/frame.h"
#include "win16/host/headless/gif_encoder.h"
#include "win16/host/headless/recording_palette.h"

namespace win16::host {

class GifRecorder {
public:
    // How long the final frame shows when the run ends right after it (before the GIF loops).
    static constexpr uint32_t kFinalFrameMinMs = 1000;

    // Throws GifError when the file cannot be created.
    GifRecorder(const std::string& path, int width, int height);
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // The screen changed inside damage by now_ms; its pixels are taken now. The first change is
    // recorded as the whole screen. Changes within one centisecond make one frame.
    void Changed(const PixelView& screen, RECT damage, uint32_t now_ms);
    // Writes the last frame and closes the file; later calls do nothing. Throws GifError.
    void Finish(uint32_t now_ms);

private:
    // The frame still to be written: its pixels are the part of shown_ its rectangle covers until
    // they are taken out into frame_.
    struct Pending {
        RECT area{};
        uint32_t time_ms = 0;
        uint32_t last_change_ms = 0;  // the latest change it stands for, those that altered nothing included
        bool taken_out = false;
    };

    // count screen pixels become what the GIF shows from shown_[at] on.
    void Take(const COLORREF* pixels, int count, size_t at);
    // The pixels of area that differ from what the GIF shows by now are taken; returns their
    // bounding box, empty when none does.
    RECT TakeChanges(const PixelView& screen, RECT area);
    void TakeOutPending();
    void WritePending(uint32_t delay_cs);

    int width_;
    int height_;
    GifEncoder encoder_;
    RecordingPalette palette_;
    bool finished_ = false;
    std::optional<Pending> pending_;
    std::vector<COLORREF> shown_;  // every pixel as the GIF shows it once the pending frame is written
    std::vector<uint8_t> shown_indices_;  // the same in the palette
    std::vector<uint8_t> frame_;  // the pending frame's pixels once taken out, the storage kept
};

}  // namespace win16::host
