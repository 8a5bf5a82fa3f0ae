// The private-profile reader over any file: no crash, the document gives back the very bytes it
// was read from, and every read fits its buffer and agrees with itself.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_platform.h"
#include "win16.h"
#include "win16/kernel/ini_document.h"

namespace {

using tobr::fuzz::Check;

// The section and key names the file itself spells, so the reads find what is there.
void NamesIn(std::string_view bytes, std::vector<std::string>& sections, std::vector<std::string>& keys)
{
    size_t start = 0;
    // Reaching either limit ends the scan for both lists. With the one name the caller puts in
    // each beforehand, an input costs at most 4 sections times 8 keys, 32 pairs of reads.
    while (start < bytes.size() && sections.size() < 4 && keys.size() < 8) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        // The names are later passed as C strings, which would end at an embedded NUL and ask for
        // a different name.
        if (line.find('\0') == std::string_view::npos) {
            // Without a ']' after the '[' the count wraps to a huge number and substr stops at the
            // line's end, so "[ab" gives "ab".
            if (const size_t open = line.find('['); open != std::string_view::npos)
                sections.emplace_back(line.substr(open + 1, line.find(']') - open - 1));
            else if (const size_t equals = line.find('='); equals != std::string_view::npos)
                keys.emplace_back(line.substr(0, equals));
        }
        // For CR LF this steps over the CR alone; the LF then ends an empty line, which adds no
        // name.
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initializer runs for the first input only; later ones share the platform and
    // overwrite its control.ini.
    static const bool started = (tobr::fuzz::StartFreshPlatform(), true);
    (void)started;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(win16::kernel::IniDocument::Parse(bytes).Serialize() == bytes, "a document serializes to its bytes");

    tobr::fuzz::WriteFile(tobr::fuzz::Directory().Ini(), data, size);
    std::vector<std::string> sections{"ScreenSaver.Tobrinel"};
    std::vector<std::string> keys{"Speed"};
    NamesIn(bytes, sections, keys);
    // A value is no longer than the file holding it. Even an empty input leaves 2 bytes, enough
    // for the one-character default and its NUL.
    std::vector<char> buffer(size + 2);
    for (const std::string& section : sections) {
        for (const std::string& key : keys) {
            const INT length = GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", buffer.data(),
                                                       static_cast<INT>(buffer.size()), "control.ini");
            Check(length >= 0 && static_cast<size_t>(length) < buffer.size(), "a string read fits its buffer");
            Check(std::strlen(buffer.data()) == static_cast<size_t>(length), "a string read says its length");
            const UINT number = GetPrivateProfileInt(section.c_str(), key.c_str(), 4321, "control.ini");
            char other[2];
            // A stored value equal to the first default would come back here too, instead of the
            // second one, so it isn't mistaken for a missing key.
            GetPrivateProfileString(section.c_str(), key.c_str(), "\x02", other, sizeof other, "control.ini");
            // Missing when both defaults come back: any one of them could be a value.
            if (std::strcmp(buffer.data(), "\x01") == 0 && std::strcmp(other, "\x02") == 0) {
                Check(number == 4321, "a missing key reads as the default number");
            } else if (length > 0 && length < 5 && std::strspn(buffer.data(), "0123456789") == size_t(length)) {
                // At most four digits keep the number within 9999, which a 16-bit UINT holds;
                // "0042" must read as 42.
                Check(number == static_cast<UINT>(std::stoul(buffer.data())), "a small number reads as written");
            }
            char small[4];
            const INT cut = GetPrivateProfileString(section.c_str(), key.c_str(), "", small, sizeof small, "control.ini");
            Check(cut <= 3 && std::strlen(small) == static_cast<size_t>(cut), "a short buffer holds a cut text");
        }
    }
    return 0;
}
