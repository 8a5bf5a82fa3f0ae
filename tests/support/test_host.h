#pragma once
// A host for tests: a clock that moves only when the test or the message loop moves it, and input
// callbacks queued for given times. WaitForEvent jumps the clock to the next queued input or the
// deadline, whichever comes first, and ends the run (win16::host::EndRun) when there is neither, so
// a test can never hang. Installs itself for its lifetime.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "win16/host/host.h"
#include "win16/host/run_end.h"

namespace tobr::testing {

class TestHost : public win16::host::Host {
public:
    static constexpr int kRunEndedStatus = 124;

    TestHost() { win16::host::Install(this); }
    ~TestHost() override { win16::host::Install(nullptr); }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    uint32_t NowMs() const override { return now_ms_; }

    void WaitForEvent(std::optional<uint32_t> deadline_ms) override
    {
        ++waits_;
        if (waits_ > max_waits_) {
            win16::host::EndRun({kRunEndedStatus, "test host: too many waits"});
            return;
        }
        if (!inputs_.empty() && (!deadline_ms || inputs_.begin()->first <= *deadline_ms)) {
            auto next = inputs_.extract(inputs_.begin());
            now_ms_ = std::max(now_ms_, next.key());
            next.mapped()();
            return;
        }
        if (!deadline_ms) {
            win16::host::EndRun({kRunEndedStatus, "test host: nothing left to wait for"});
            return;
        }
        now_ms_ = std::max(now_ms_, *deadline_ms);
    }

    void PointerWarped(int x, int y) override { warps_.emplace_back(x, y); }
    void Beep() override { ++beeps_; }

    void SetNow(uint32_t ms) { now_ms_ = ms; }
    void Advance(uint32_t ms) { now_ms_ += ms; }

    // Runs input (an Inject... call, say) when the message loop waits and the clock reaches ms;
    // inputs at the same time run in the order they were queued.
    void At(uint32_t ms, std::function<void()> input) { inputs_.emplace(ms, std::move(input)); }
    size_t PendingInputs() const { return inputs_.size(); }

    unsigned Waits() const { return waits_; }
    void LimitWaits(unsigned max_waits) { max_waits_ = max_waits; }
    const std::vector<std::pair<int, int>>& Warps() const { return warps_; }
    unsigned Beeps() const { return beeps_; }

private:
    uint32_t now_ms_ = 0;
    std::multimap<uint32_t, std::function<void()>> inputs_;
    unsigned waits_ = 0;
    unsigned max_waits_ = 100000;
    std::vector<std::pair<int, int>> warps_;
    unsigned beeps_ = 0;
};

}  // namespace tobr::testing
