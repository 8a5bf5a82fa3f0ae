// WinHelp: finds the help file, reads it and shows the topic asked for in the help viewer.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "win16/user/help/help_file.h"
#include "win16/user/help/help_lookup.h"
#include "win16/user/help/help_viewer.h"

namespace win16::user {

namespace {

// 1 MiB; a file of exactly this size is still accepted.
constexpr std::streamsize kLargestHelpFile = 1 << 20;

std::optional<HelpFile> ReadHelpFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One byte more than the limit is requested, so an oversized file shows itself by filling the
    // buffer, and no more than that is read of it. gcount then cuts the string to the bytes that
    // arrived.
    std::string bytes(static_cast<size_t>(kLargestHelpFile) + 1, '\0');
    in.read(bytes.data(), kLargestHelpFile + 1);
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (static_cast<std::streamsize>(bytes.size()) > kLargestHelpFile) {
        std::fprintf(stderr, "WinHelp: %s: the file is too large for a help file\n", path.string().c_str());
        return std::nullopt;
    }
    HelpParseResult parsed = ParseHelpFile(bytes);
    if (!parsed.file) {
        std::fprintf(stderr, "WinHelp: %s:%d: %s\n", path.string().c_str(), parsed.error.line,
                     parsed.error.message.c_str());
        return std::nullopt;
    }
    // parsed.file is a member, which a plain return would copy; the move hands over the topics
    // instead.
    return std::move(parsed.file);
}

BOOL ShowContext(LPCSTR file_name, std::optional<uint32_t> context)
{
    if (file_name == nullptr)
        return FALSE;
    const auto path = LocateHelpFile(file_name);
    if (!path)
        return FALSE;
    const auto file = ReadHelpFile(*path);
    if (!file || file->topics.empty())
        return FALSE;
    // Without a context number the first topic in the file serves as the index. The pointer leads
    // into *file, which must therefore outlive the ShowHelpTopic call.
    const HelpTopic* topic = context ? file->Topic(*context) : &file->topics.front();
    if (topic == nullptr)
        return FALSE;
    return ShowHelpTopic(*file, *topic) ? TRUE : FALSE;
}

}  // namespace

}  // namespace win16::user

BOOL WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, DWORD dwData)
{
    (void)hwnd;
    using namespace win16::user;
    switch (fuCommand) {
    case HELP_CONTEXT:
        return ShowContext(lpszHelpFile, dwData);
    case HELP_INDEX:
        return ShowContext(lpszHelpFile, std::nullopt);
    // Closing needs no file name and succeeds even when no viewer is open.
    case HELP_QUIT:
        CloseHelpViewer();
        return TRUE;
    }
    return FALSE;
}
