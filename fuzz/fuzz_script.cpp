// The headless script over any text: read whole and read as a stream, each line is a command or a
// ScriptError naming its line, and both readings agree.
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_platform.h"
#include "win16/host/headless/script.h"
#include "win16/host/headless/script_source.h"

namespace {

using tobr::fuzz::Check;
using win16::host::ScriptCommand;
using win16::host::ScriptError;

constexpr win16::host::ScreenSize kScreen{640, 480};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> whole;
    bool whole_failed = false;
    size_t start = 0;
    int line_number = 0;
    // Stops at the first bad line, so whole keeps just the commands before it. A final newline
    // adds no empty line after it.
    while (start < text.size() && !whole_failed) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        try {
            if (auto command = win16::host::ParseScriptLine(std::string_view(text).substr(start, end - start),
                                                            ++line_number, kScreen))
                whole.push_back(*command);
        } catch (const ScriptError& error) {
            Check(std::string(error.what()).starts_with("script line " + std::to_string(line_number) + ": "),
                  "an error names its line");
            whole_failed = true;
        }
        start = end + 1;
    }

    std::istringstream in(text);
    win16::host::StreamScript stream(in, kScreen);
    std::vector<ScriptCommand> streamed;
    bool stream_failed = false;
    // One call more than there are commands: after two, the third call has to meet the end or the
    // bad line. A stream that gives too many stops there as well, and the comparison below catches
    // the extra one.
    for (size_t i = 0; i <= whole.size() && !stream_failed; ++i) {
        try {
            auto command = stream.Next();
            if (!command)
                break;
            streamed.push_back(*command);
        } catch (const ScriptError&) {
            stream_failed = true;
        }
    }
    Check(stream_failed == whole_failed, "both readings find the same bad line");
    Check(streamed == whole, "both readings give the same commands");
    return 0;
}
