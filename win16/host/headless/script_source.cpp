#include "win16/host/headless/script_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "win16.h"

namespace win16::host {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string ReadWholeFile(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw std::runtime_error("cannot read script '" + path + "': " + std::strerror(errno));
    std::string contents;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        contents.append(buffer, got);
    if (std::ferror(file.get()))
        throw std::runtime_error("cannot read script '" + path + "': " + std::strerror(errno));
    return contents;
}

}  // namespace

std::optional<ScriptCommand> PreparedScript::Next()
{
    if (next_ >= commands_.size())
        return std::nullopt;
    return commands_[next_++];
}

std::optional<ScriptCommand> StreamScript::ReadCommand()
{
    std::string line;
    while (std::getline(in_, line)) {
        if (auto command = ParseScriptLine(line, ++line_number_, screen_))
            return command;
    }
    ended_ = true;
    return std::nullopt;
}

std::optional<ScriptCommand> StreamScript::Next()
{
    if (ahead_)
        return std::exchange(ahead_, std::nullopt);
    if (error_ahead_) {
        const ScriptError error = *error_ahead_;
        error_ahead_.reset();
        throw error;
    }
    if (ended_)
        return std::nullopt;
    return ReadCommand();
}

bool StreamScript::KnownUsedUp()
{
    while (!ahead_ && !error_ahead_ && !ended_) {
        const std::streamsize available = in_.rdbuf()->in_avail();
        if (available == 0)
            return false;
        if (available < 0) {
            ended_ = true;
            break;
        }
        try {
            ahead_ = ReadCommand();
        } catch (const ScriptError& error) {
            error_ahead_ = error;
        }
    }
    return ended_ && !ahead_ && !error_ahead_;
}

std::unique_ptr<ScriptSource> LoadScriptFile(const std::string& path, ScreenSize screen)
{
    const std::string contents = ReadWholeFile(path);
    std::vector<ScriptCommand> commands;
    int line_number = 0;
    size_t start = 0;
    while (start < contents.size()) {
        size_t end = contents.find('\n', start);
        if (end == std::string::npos)
            end = contents.size();
        if (auto command = ParseScriptLine(std::string_view(contents).substr(start, end - start), ++line_number, screen))
            commands.push_back(std::move(*command));
        start = end + 1;
    }
    return std::make_unique<PreparedScript>(std::move(commands));
}

std::unique_ptr<ScriptSource> SecondsScript(uint32_t seconds)
{
    return std::make_unique<PreparedScript>(std::vector<ScriptCommand>{
        script::Wait{seconds * 1000}, script::SnapshotPoint{}, script::Key{KeyStroke{VK_SPACE}}});
}

}  // namespace win16::host
