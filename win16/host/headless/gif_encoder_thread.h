#pragma once
// A GifEncoder on a thread of its own, so that a recorded run goes on while its frames are
// encoded. Frames are handed over in batches, and only a few batches may wait, so a long run does
// not collect in memory. A failed write is reported by the next call.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "win16/host/headless/gif_encoder.h"

namespace win16::host {

class GifEncoderThread {
public:
    struct Frame {
        RECT area{};
        std::vector<COLORREF> colours;  // area's pixels, row after row
        uint32_t delay_cs = 0;
    };

    // Throws GifError when the file cannot be created.
    GifEncoderThread(const std::string& path, int width, int height);
    // Writes what was handed over and stops the thread, reporting nothing.
    ~GifEncoderThread();
    GifEncoderThread(const GifEncoderThread&) = delete;
    GifEncoderThread& operator=(const GifEncoderThread&) = delete;

    // Throws GifError when an earlier frame could not be written.
    void Write(Frame frame);
    // The storage of a frame written already, for a new one; empty when there is none.
    std::vector<COLORREF> SpareStorage();
    // Writes every frame handed over and ends the file. Throws GifError.
    void Close();

private:
    static constexpr size_t kBatchFrames = 32;
    static constexpr size_t kWaitingBatches = 4;
    static constexpr size_t kSpareStorage = 2 * kBatchFrames;

    void HandOver();
    void Run();
    void Stop();

    GifEncoder encoder_;
    std::vector<Frame> batch_;  // not handed over yet
    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_:
    std::deque<std::vector<Frame>> waiting_;
    std::vector<std::vector<COLORREF>> spare_;
    std::optional<GifError> failure_;
    bool closing_ = false;
    std::thread thread_;  // started last, when everything it uses is made
};

}  // namespace win16::host
