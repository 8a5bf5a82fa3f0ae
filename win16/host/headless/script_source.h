#pragma once
// Where the headless host takes its script lines from: a file checked as a whole before the run,
// a stream read line by line as the run needs them (a pipe can feed a run as it goes), or the
// fixed script of --seconds.
#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win16/host/headless/script.h"

namespace win16::host {

class ScriptSource {
public:
    virtual ~ScriptSource() = default;
    // The next command; nothing once the script is used up. Throws ScriptError for a bad line.
    virtual std::optional<ScriptCommand> Next() = 0;
    // True when it is certain, without waiting for more input, that no command follows.
    virtual bool KnownUsedUp() = 0;
};

class PreparedScript : public ScriptSource {
public:
    explicit PreparedScript(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    std::optional<ScriptCommand> Next() override;
    bool KnownUsedUp() override { return next_ >= commands_.size(); }

private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
};

// A script file is read whole and must fit this; a line of a stream must fit kMaxScriptLineBytes.
inline constexpr size_t kMaxScriptFileBytes = 16 * 1024 * 1024;
inline constexpr size_t kMaxScriptLineBytes = 64 * 1024;

// Looks ahead only at what the stream already holds (its buffer's in_avail: -1 at the end, 0 when
// more may come), so a pipe that feeds the run as it goes is never waited on early.
class StreamScript : public ScriptSource {
public:
    StreamScript(std::istream& in, ScreenSize screen) : in_(in), screen_(screen) {}
    std::optional<ScriptCommand> Next() override;
    bool KnownUsedUp() override;

private:
    std::optional<ScriptCommand> ReadCommand();

    std::istream& in_;
    ScreenSize screen_;
    int line_number_ = 0;
    std::optional<ScriptCommand> ahead_;
    std::optional<ScriptError> error_ahead_;
    bool ended_ = false;
};

// Every line parsed now. Throws ScriptError for the first bad line, std::runtime_error when the
// file cannot be read or is larger than kMaxScriptFileBytes.
std::unique_ptr<ScriptSource> LoadScriptFile(const std::string& path, ScreenSize screen);

// What --script names: "-" is standard input, read as a stream; so is a FIFO or a device, which
// may go on for ever; a regular file is loaded whole. Throws as LoadScriptFile does.
std::unique_ptr<ScriptSource> OpenScript(const std::string& path, ScreenSize screen);

// What --seconds=N means without a script: wait, take the picture, press the wake-up key.
std::unique_ptr<ScriptSource> SecondsScript(uint32_t seconds);

}  // namespace win16::host
