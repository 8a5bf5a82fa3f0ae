/*
 * Drives the module without a display, on a clock that only moves when the script or a timer
 * deadline says so. The message loop hands each picture to Present and then calls WaitForEvent,
 * which follows the script until a command delivers input, a wait or deadline falls due, or the
 * run ends. Snapshots and the recording are made from the last presented screen, so what they show
 * depends on Present having run first. Finish comes last, once the module has returned.
 */
#include "win16/host/headless/headless_host.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <variant>

#include "win16.h"
#include "win16/host/headless/png_file.h"
#include "win16/host/input.h"
#include "win16/host/run_end.h"

namespace win16::host {

namespace {

// Exit status of a run ended by bad input or an output that cannot be written.
constexpr int kBadInputStatus = 2;
constexpr int kUsedUpStatus = 124;

void PressKey(WORD virtual_key, BYTE character) { host::InjectKey(virtual_key, true, character); }
void ReleaseKey(WORD virtual_key, BYTE character) { host::InjectKey(virtual_key, false, character); }

// Modifiers go down in the order Ctrl, Alt, Shift and come up in reverse, around the key itself.
void Stroke(const KeyStroke& stroke, BYTE character)
{
    if (stroke.ctrl)
        PressKey(VK_CONTROL, 0);
    if (stroke.alt)
        PressKey(VK_MENU, 0);
    if (stroke.shift)
        PressKey(VK_SHIFT, 0);
    // Only the key itself carries the character; the modifiers pass 0, so they type nothing of
    // their own.
    PressKey(stroke.virtual_key, character);
    ReleaseKey(stroke.virtual_key, character);
    if (stroke.shift)
        ReleaseKey(VK_SHIFT, 0);
    if (stroke.alt)
        ReleaseKey(VK_MENU, 0);
    if (stroke.ctrl)
        ReleaseKey(VK_CONTROL, 0);
}

// Adds without wrapping: at 4294967000 a wait of 1000 exceeds the 295 ms left and gives
// 4294967295, where a wrapped sum would lie in the past.
uint32_t Later(uint32_t now_ms, uint32_t wait_ms)
{
    const uint32_t max = std::numeric_limits<uint32_t>::max();
    return wait_ms > max - now_ms ? max : now_ms + wait_ms;
}

}  // namespace

HeadlessHost::HeadlessHost(std::unique_ptr<ScriptSource> script, HeadlessOutputs outputs)
    : script_(std::move(script)), outputs_(std::move(outputs))
{
}

void HeadlessHost::Present(const Frame& frame)
{
    if (ended_)
        return;
    screen_ = frame.framebuffer;
    // recording_closed_ stops a frame presented after Finish from opening a second recording over
    // the finished file.
    if (outputs_.record_path && !recorder_ && !recording_closed_)
        recorder_ = std::make_unique<GifRecorder>(*outputs_.record_path, screen_.width, screen_.height);
    RecordChanges(frame.damage);
}

void HeadlessHost::End(int exit_status, const std::string& why)
{
    // Set before the module is told to quit, so the frames it presents while closing leave the
    // screen and the recording as they are.
    ended_ = true;
    EndRun(RunEnd{exit_status, why});
}

void HeadlessHost::WaitForEvent(std::optional<uint32_t> deadline_ms)
{
    // Errors become an end of the run here, so the module can still quit in its normal way instead
    // of the exception passing through the message loop.
    try {
        FollowScript(deadline_ms);
    } catch (const ScriptError& error) {
        End(kBadInputStatus, error.what());
    } catch (const PngError& error) {
        End(kBadInputStatus, error.what());
    }
}

void HeadlessHost::FollowScript(std::optional<uint32_t> deadline_ms)
{
    for (;;) {
        if (wait_until_ms_) {
            // A deadline before the end of the wait moves the clock only that far and keeps the
            // wait pending. With a wait until 1000 and a deadline of 55 the clock goes to 55, and
            // the next call goes on with the same wait; a deadline of exactly 1000 ends it.
            if (deadline_ms && *deadline_ms < *wait_until_ms_) {
                // The maximum keeps the clock from running backwards when the deadline has already
                // passed.
                now_ms_ = std::max(now_ms_, *deadline_ms);
            } else {
                now_ms_ = *wait_until_ms_;
                wait_until_ms_.reset();
            }
            return;
        }
        const std::optional<ScriptCommand> command = script_->Next();
        if (!command) {
            // Comes before End because a picture that cannot be written throws, and the run then
            // ends with status 2 instead of 124.
            TakeFinalSnapshot();
            End(kUsedUpStatus, outputs_.used_up_message);
            return;
        }
        RunCommand(*command);
        // These commands deliver no input, so the loop carries on; a wait is then served at the
        // top of the next pass.
        const bool goes_on = std::holds_alternative<script::Snapshot>(*command) ||
                             std::holds_alternative<script::SnapshotPoint>(*command) ||
                             std::holds_alternative<script::Wait>(*command);
        if (!goes_on) {
            // The script ends in input: the picture is the screen the input meets, as with the
            // wake-up key of --seconds, not what is left once it has ended the module.
            if (script_->KnownUsedUp())
                TakeFinalSnapshot();
            return;
        }
    }
}

void HeadlessHost::RunCommand(const ScriptCommand& command)
{
    // A command type without a branch here compiles and does nothing, so a new one needs its own
    // branch, and a place in goes_on if it delivers no input.
    std::visit(
        [this](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, script::Wait>) {
                wait_until_ms_ = Later(now_ms_, c.ms);
            } else if constexpr (std::is_same_v<T, script::Move>) {
                host::InjectMouseMove(c.x, c.y);
            } else if constexpr (std::is_same_v<T, script::Click>) {
                // Button events carry no position, so the pointer has to be moved first.
                host::InjectMouseMove(c.x, c.y);
                host::InjectMouseButton(c.button, true);
                host::InjectMouseButton(c.button, false);
            } else if constexpr (std::is_same_v<T, script::Button>) {
                host::InjectMouseButton(c.button, c.down);
            } else if constexpr (std::is_same_v<T, script::Key>) {
                Stroke(c.stroke, CharacterOfKey(c.stroke));
            } else if constexpr (std::is_same_v<T, script::Type>) {
                for (char character : c.text) {
                    // char may be signed: 0xE9 would be -23 as a number, and the cast makes it 233
                    // again.
                    const BYTE byte = static_cast<BYTE>(character);
                    // A character without a stroke is skipped and the rest of the text is still
                    // typed.
                    if (const auto stroke = KeyForCharacter(byte))
                        Stroke(*stroke, byte);
                }
            } else if constexpr (std::is_same_v<T, script::Snapshot>) {
                WriteSnapshot(c.file);
            } else if constexpr (std::is_same_v<T, script::SnapshotPoint>) {
                TakeFinalSnapshot();
            }
        },
        command);
}

void HeadlessHost::WriteSnapshot(const std::string& path) { WritePng(screen_, path); }

void HeadlessHost::TakeFinalSnapshot()
{
    if (final_snapshot_taken_ || !outputs_.snapshot_path)
        return;
    // Set before writing, so a failed picture is not tried a second time.
    final_snapshot_taken_ = true;
    WriteSnapshot(*outputs_.snapshot_path);
}

void HeadlessHost::RecordChanges(const RECT& damage)
{
    if (!recorder_)
        return;
    if (damage.right <= damage.left || damage.bottom <= damage.top)
        return;
    try {
        recorder_->Changed(screen_, damage, now_ms_);
    } catch (const GifError& error) {
        // Dropped first, so that Finish later finds no recording to close.
        recorder_.reset();
        End(kBadInputStatus, error.what());
    }
}

void HeadlessHost::CloseRecording()
{
    if (!recorder_)
        return;
    // Moved out of the member first, so that a failure while finishing leaves nothing behind for a
    // later call to close again.
    auto recorder = std::move(recorder_);
    recording_closed_ = true;
    recorder->Finish(now_ms_);
}

void HeadlessHost::Finish()
{
    try {
        // When the host ended the run itself, the picture was either taken as the script ran out
        // or is not wanted after an error.
        if (!ended_)
            TakeFinalSnapshot();
        CloseRecording();
    } catch (const PngError& error) {
        throw OutputError(error.what());
    } catch (const GifError& error) {
        throw OutputError(error.what());
    }
}

}  // namespace win16::host
