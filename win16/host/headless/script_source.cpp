/*
 * Supplies script commands one at a time, from a list parsed beforehand or from a stream parsed as
 * it is read. OpenScript chooses: a regular file goes through LoadScriptFile into a
 * PreparedScript, while standard input, a FIFO or a device becomes a DescriptorScript, which wraps
 * a StreamScript. In a stream, KnownUsedUp may have to parse a command to learn whether one
 * follows; it parks the command or its error in ahead_ or error_ahead_, and Next hands that out
 * before reading further, so order is kept.
 */
#include "win16/host/headless/script_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "win16.h"
#include "win16/host/headless/fd_input_buffer.h"

namespace win16::host {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::runtime_error CannotRead(const std::string& path, const std::string& why)
{
    return std::runtime_error("cannot read script '" + path + "': " + why);
}

std::string ReadWholeFile(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw CannotRead(path, std::strerror(errno));
    std::string contents;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        contents.append(buffer, got);
        // Checked after each block, so a file that grows while being read is stopped too, at most
        // one block past the limit. The shift by 20 turns 16777216 bytes into the 16 of the
        // message.
        if (contents.size() > kMaxScriptFileBytes)
            throw CannotRead(path, "larger than " + std::to_string(kMaxScriptFileBytes >> 20) + " MiB");
    }
    // fread returns 0 both at the end and on failure; without this test a read error would pass
    // for a shorter script.
    if (std::ferror(file.get()))
        throw CannotRead(path, std::strerror(errno));
    return contents;
}

// A stream over a descriptor, closed with it unless it is standard input.
class DescriptorScript : public ScriptSource {
public:
    DescriptorScript(int fd, ScreenSize screen) : fd_(fd), buffer_(fd), in_(&buffer_), script_(in_, screen) {}
    ~DescriptorScript() override
    {
        // Standard input belongs to the process and stays open.
        if (fd_ != 0)
            ::close(fd_);
    }
    DescriptorScript(const DescriptorScript&) = delete;
    DescriptorScript& operator=(const DescriptorScript&) = delete;

    std::optional<ScriptCommand> Next() override { return script_.Next(); }
    bool KnownUsedUp() override { return script_.KnownUsedUp(); }

private:
    // Declaration order matters: buffer_ reads from fd_, in_ uses buffer_ and script_ holds a
    // reference to in_, so each must be constructed after the one before it.
    int fd_;
    FdInputBuffer buffer_;
    std::istream in_;
    StreamScript script_;
};

// One line without its '\n'; false at the end of the stream. A line too long to be a script line
// (a device that never sends a line end, say) is an error, not memory without bound.
bool ReadLine(std::istream& in, std::string& line, int line_number)
{
    line.clear();
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
        const auto ch = buffer.sbumpc();
        // A last line without '\n' still counts: "wait 5" followed by the end returns true, and
        // the next call finds nothing and returns false.
        if (ch == std::char_traits<char>::eof())
            return !line.empty();
        if (ch == '\n')
            return true;
        // Tested before the byte is added, so a line of exactly kMaxScriptLineBytes passes if its
        // '\n' comes next.
        if (line.size() == kMaxScriptLineBytes)
            throw ScriptError("script line " + std::to_string(line_number) + ": longer than " +
                              std::to_string(kMaxScriptLineBytes) + " bytes");
        line.push_back(static_cast<char>(ch));
    }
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
    while (ReadLine(in_, line, line_number_ + 1)) {
        // Blank and comment lines raise the number too, so messages match the line numbers of the
        // input.
        if (auto command = ParseScriptLine(line, ++line_number_, screen_))
            return command;
    }
    ended_ = true;
    return std::nullopt;
}

std::optional<ScriptCommand> StreamScript::Next()
{
    // Taking the value by exchange empties ahead_; an optional that was merely moved from would
    // still hold a value and be handed out again.
    if (ahead_)
        return std::exchange(ahead_, std::nullopt);
    // The error found while looking ahead is thrown here, at the place in the order where its
    // command would have come. It is copied first because reset destroys the stored one.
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
    // Stops as soon as something is parked or the end is known, so at most one command or error is
    // held and repeated calls do not read past it.
    while (!ahead_ && !error_ahead_ && !ended_) {
        const std::streamsize available = in_.rdbuf()->in_avail();
        // Nothing is buffered and the stream has not ended, so the answer is unknown; reading here
        // could block.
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
    // A parked error counts as something still to come, so the caller goes on to Next and gets it.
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
        // The views into contents last only for this function, but the commands own their strings.
        // A bad line throws here, so no partial script is returned.
        if (auto command = ParseScriptLine(std::string_view(contents).substr(start, end - start), ++line_number, screen))
            commands.push_back(std::move(*command));
        // Steps over the '\n'. In "wait 5\nkey A" the first line ends at 6 and the second starts
        // at 7; a final '\n' brings start to the size and adds no empty line.
        start = end + 1;
    }
    return std::make_unique<PreparedScript>(std::move(commands));
}

std::unique_ptr<ScriptSource> OpenScript(const std::string& path, ScreenSize screen)
{
    if (path == "-")
        return std::make_unique<DescriptorScript>(0, screen);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        throw CannotRead(path, std::strerror(errno));
    // A directory takes the file path too, where opening or reading it fails with a message
    // instead of it being treated as a stream.
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
        return LoadScriptFile(path, screen);
    // Opening a FIFO waits for its writer, as any reader of one does.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw CannotRead(path, std::strerror(errno));
    return std::make_unique<DescriptorScript>(fd, screen);
}

std::unique_ptr<ScriptSource> SecondsScript(uint32_t seconds)
{
    // For 5 seconds this gives a wait of 5000 ms, then the picture, then the space key, so the
    // picture is taken before the key can change the screen.
    return std::make_unique<PreparedScript>(std::vector<ScriptCommand>{
        script::Wait{seconds * 1000}, script::SnapshotPoint{}, script::Key{KeyStroke{VK_SPACE}}});
}

}  // namespace win16::host
