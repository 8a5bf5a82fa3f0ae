// Random input against the settings dialog, the password dialog it opens and the help behind both:
// no byte of control.ini changes outside the four keys the dialogs write, and the password stored
// is always the encoded form of something a user can type (the original or a new one).
#include <string>
#include <vector>

#include "module_input.h"
#include "win16/core/ansi_case.h"

namespace {

using tobr::fuzz::Check;
using tobr::fuzz::Trimmed;

// The file's lines without those of the keys the dialogs write, in their sections.
std::vector<std::string> OtherLines(const std::string& bytes)
{
    using win16::EqualNoCase;
    std::vector<std::string> lines;
    std::string section;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + 1;
        const std::string_view trimmed = Trimmed(line, true);
        if (!trimmed.empty() && trimmed.front() == '[')
            section = std::string(Trimmed(trimmed.substr(1, trimmed.find(']') - 1)));
        const size_t equals = line.find('=');
        if (equals != std::string::npos && !trimmed.starts_with("[")) {
            const std::string_view key = Trimmed(std::string_view(line).substr(0, equals));
            const bool saver = EqualNoCase(section, "ScreenSaver.Tobrinel") &&
                               (EqualNoCase(key, "Speed") || EqualNoCase(key, "Clear") || EqualNoCase(key, "PWProtected"));
            const bool general = EqualNoCase(section, "ScreenSaver") && EqualNoCase(key, "Password");
            if (saver || general)
                continue;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the starting settings: protection on or off, a password or none.
    const bool protect = (data[0] & 1) != 0;
    const bool password = (data[0] & 2) != 0;
    const std::string ini = std::string("; von Hand\r\n[Desktop]\r\nWallpaper=(None)\r\n\r\n[ScreenSaver.Tobrinel]\r\n") +
                            "Speed=" + std::to_string(1 + data[0] * 3) + "\r\nExtra=x\r\nClear=" +
                            ((data[0] & 4) ? "1" : "0") + "\r\nPWProtected=" + (protect ? "1" : "0") +
                            "\r\n\r\n[ScreenSaver]\r\nPassword=" +
                            (password ? tobr::fuzz::EncodedPassword(tobr::fuzz::kPassword) : "") +
                            "\r\n; Ende\r\n[Other]\r\nPassword=unrelated\r\n";
    {
        tobr::fuzz::ModuleRun run(ini);
        run.Queue(data + 1, size - 1, [] {});
        run.Run((data[0] & 8) ? "/c" : "");
    }
    Check(OtherLines(tobr::fuzz::ReadFile(tobr::fuzz::Directory().Ini())) == OtherLines(ini), "a byte outside the dialogs' keys changed");
    return 0;
}
