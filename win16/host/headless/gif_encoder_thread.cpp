/*
 * Moves frames from the recording thread to an encoding thread. The caller gathers frames into a
 * batch, full batches pass through a bounded queue, and the worker encodes them in order and
 * returns pixel storage for reuse. An encoding error is kept and thrown to the caller later.
 */
#include "win16/host/headless/gif_encoder_thread.h"

#include <utility>

namespace win16::host {

GifEncoderThread::GifEncoderThread(const std::string& path, int width, int height)
    : encoder_(path, width, height), thread_([this] { Run(); })
{
}

GifEncoderThread::~GifEncoderThread() { Stop(); }

void GifEncoderThread::Stop()
{
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void GifEncoderThread::Write(Frame frame)
{
    {
        const std::lock_guard lock(mutex_);
        if (failure_)
            throw *failure_;
    }
    batch_.push_back(std::move(frame));
    if (batch_.size() >= kBatchFrames)
        HandOver();
}

void GifEncoderThread::HandOver()
{
    if (batch_.empty())
        return;
    {
        std::unique_lock lock(mutex_);
        // Blocks the caller while four batches wait, which bounds the queue at 4 * 32 = 128
        // frames.
        changed_.wait(lock, [this] { return waiting_.size() < kWaitingBatches; });
        waiting_.push_back(std::move(batch_));
    }
    batch_ = {};
    changed_.notify_all();
}

std::vector<COLORREF> GifEncoderThread::SpareStorage()
{
    const std::lock_guard lock(mutex_);
    if (spare_.empty())
        return {};
    std::vector<COLORREF> storage = std::move(spare_.back());
    spare_.pop_back();
    return storage;
}

void GifEncoderThread::Run()
{
    for (;;) {
        std::vector<Frame> frames;
        bool failed = false;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
            // Closing ends the loop only once the queue is empty, so batches handed over earlier
            // are still taken.
            if (waiting_.empty())
                return;
            frames = std::move(waiting_.front());
            waiting_.pop_front();
            // After a failure batches are still taken but not encoded, or HandOver could wait
            // forever for room.
            failed = failure_.has_value();
        }
        changed_.notify_all();
        try {
            for (const Frame& frame : frames)
                if (!failed)
                    encoder_.Write(frame.area, frame.colours, frame.delay_cs);
        } catch (const GifError& error) {
            const std::lock_guard lock(mutex_);
            failure_ = error;
        }
        const std::lock_guard lock(mutex_);
        for (Frame& frame : frames)
            if (spare_.size() < kSpareStorage)
                spare_.push_back(std::move(frame.colours));
    }
}

void GifEncoderThread::Close()
{
    HandOver();
    Stop();
    // The worker has been joined, so failure_ is read without the lock.
    if (failure_)
        throw *failure_;
    encoder_.Close();
}

}  // namespace win16::host
