#pragma once
// --record: an animated GIF of a run (giflib). One frame per change of the screen, holding the
// changed rectangle cut down to the pixels that really differ; each frame shows for the virtual
// time until the next change, and a change that alters nothing makes no frame. A frame goes to the
// encoder as soon as its time is known; it is encoded on a thread of its own while the run goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win16/host/frame.h"
#include "win16/host/headless/gif_encoder_thread.h"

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
    struct Frame {
        RECT area{};
        std::vector<COLORREF> colours;  // taken from the screen; mapped to the palette when written
        uint32_t time_ms = 0;
        uint32_t last_change_ms = 0;  // the latest change it stands for, those that altered nothing included
    };

    void Capture(const PixelView& screen, RECT area, uint32_t time_ms);
    // The bounding box of the pixels of area that differ from what the GIF shows by now; empty
    // when none does. The whole area for the first frame.
    RECT ChangedPart(const PixelView& screen, RECT area);
    void WritePending(uint32_t delay_cs);

    int width_;
    int height_;
    GifEncoderThread encoder_;
    bool finished_ = false;
    std::optional<Frame> pending_;
    std::vector<COLORREF> shown_;  // every pixel as the GIF shows it once the pending frame is written
};

}  // namespace win16::host
