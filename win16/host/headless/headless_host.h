#pragma once
// The host without a display: a virtual clock that jumps to whatever falls due next (it never
// sleeps), input from a script, the screen as PNG snapshots and, optionally, an animated GIF.
#include <memory>
#include <optional>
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
    // The line RunEnded carries when the script is used up and the module still runs.
    std::string used_up_message = "the script is used up and the module is still running; ending it";
};

class HeadlessHost : public Host {
public:
    HeadlessHost(std::unique_ptr<ScriptSource> script, HeadlessOutputs outputs);

    uint32_t NowMs() const override { return now_ms_; }
    // The first frame opens the recording (throws GifError) with the whole screen as its first picture.
    void Present(const Frame& frame) override;
    void WaitForEvent(std::optional<uint32_t> deadline_ms) override;

    // The module returned from its entry: takes the --snapshot picture if none was taken yet and
    // closes the recording. Throws RunEnded when an output cannot be written.
    void ModuleEnded();
    // The run ends for another reason (RunEnded): closes the recording.
    void Finish();

private:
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
};

}  // namespace win16::host
