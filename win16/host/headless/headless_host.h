#pragma once
// The host without a display: a virtual clock that jumps to whatever falls due next (it never
// sleeps), input from a script, the screen as PNG snapshots and, optionally, an animated GIF.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "win16/host/headless/gif_recorder.h"
#include "win16/host/headless/script_source.h"
#include "win16/host/host.h"

namespace win16::host {

struct HeadlessOutputs {
    // --snapshot: when the script is used up (before the effect of its final input), else at the
    // end of the run.
    std::optional<std::string> snapshot_path;
    std::optional<std::string> record_path;    // --record
    // The line the run ends with when the script is used up and the module still runs.
    std::string used_up_message = "the script is used up and the module is still running; ending it";
};

// An output that cannot be written once the run is over.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A script that cannot be read on, or an output that cannot be written during the run, ends it with
// status 2; a script used up while the module still runs ends it with 124.
class HeadlessHost : public Host {
public:
    HeadlessHost(std::unique_ptr<ScriptSource> script, HeadlessOutputs outputs);

    uint32_t NowMs() const override { return now_ms_; }
    // The first frame opens the recording (throws GifError) with the whole screen as its first
    // picture. Once the host has ended the run, what the module does as it ends is not recorded.
    void Present(const Frame& frame) override;
    void WaitForEvent(std::optional<uint32_t> deadline_ms) override;

    // The module has returned from its entry: takes the --snapshot picture if none was taken yet
    // and the run was not ended by bad input, and closes the recording. Throws OutputError.
    void Finish();

private:
    void End(int exit_status, const std::string& why);
    // The script up to the next input, the end of a wait or the deadline; throws ScriptError and
    // PngError.
    void FollowScript(std::optional<uint32_t> deadline_ms);
    void RunCommand(const ScriptCommand& command);
    void WriteSnapshot(const std::string& path);
    void TakeFinalSnapshot();
    void RecordChanges(const RECT& damage);
    void CloseRecording();

    std::unique_ptr<ScriptSource> script_;
    HeadlessOutputs outputs_;
    std::unique_ptr<GifRecorder> recorder_;
    bool recording_closed_ = false;
    PixelView screen_;
    uint32_t now_ms_ = 0;
    std::optional<uint32_t> wait_until_ms_;
    bool final_snapshot_taken_ = false;
    bool ended_ = false;  // by this host
};

}  // namespace win16::host
