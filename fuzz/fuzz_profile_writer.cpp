// The private-profile writer: a file, then a section, a key and a value, each ended by a NUL, and
// one of the edits. Whatever they are: no crash; a refused name changes nothing; an edit changes
// only the lines it concerns (a value within its own line, a deletion its lines alone, new lines
// inserted in one place), every other key reads as before, a value written reads back, and the
// file written through the API holds exactly the edited document.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_platform.h"
#include "win16.h"
#include "win16/core/ansi_case.h"
#include "win16/kernel/ini_document.h"

namespace {

using tobr::fuzz::Check;
using tobr::fuzz::Trimmed;
using win16::kernel::IniDocument;

std::string_view TakePart(std::string_view& rest)
{
    const size_t nul = rest.find('\0');
    const std::string_view part = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view{} : rest.substr(nul + 1);
    return part;
}

// Every (section, key) the file spells, with the value a read gives.
std::map<std::pair<std::string, std::string>, std::optional<std::string>> Values(const IniDocument& document,
                                                                                  std::string_view bytes)
{
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> values;
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    for (size_t start = 0; start < bytes.size() && values.size() < 64;) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (const size_t open = line.find('['); open != std::string_view::npos)
            sections.emplace_back(line.substr(open + 1, line.find(']') - open - 1));
        else if (const size_t equals = line.find('='); equals != std::string_view::npos)
            keys.emplace_back(line.substr(0, equals));
        start = end + 1;
    }
    for (size_t s = 0; s < sections.size() && s < 6; ++s)
        for (size_t k = 0; k < keys.size() && k < 10; ++k)
            values[{sections[s], keys[k]}] = document.Value(sections[s], keys[k]);
    return values;
}

enum class Edit { Set, DeleteKey, DeleteSection };

// The bytes between the common start and the common end: what was taken out and what was put in.
void CheckOnlyThereChanged(std::string_view before, std::string_view after, Edit edit)
{
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::string_view removed = before.substr(head, before.size() - head - tail);
    const std::string_view added = after.substr(head, after.size() - head - tail);
    if (edit == Edit::Set)
        Check(removed.find_first_of("\r\n") == std::string_view::npos, "a write changes no line but its own");
    else
        Check(added.empty(), "a deletion adds nothing");
}

bool WrittenThroughTheApi(std::string_view file, Edit edit, const std::string& section, const std::string& key,
                          const std::string& value, const std::string& expected)
{
    const auto& directory = tobr::fuzz::Directory();
    tobr::fuzz::WriteFile(directory.Ini(), file.data(), file.size());
    const char* entry = edit == Edit::DeleteSection ? nullptr : key.c_str();
    const char* text = edit == Edit::Set ? value.c_str() : nullptr;
    if (!WritePrivateProfileString(section.c_str(), entry, text, "control.ini"))
        return false;
    const std::string written = tobr::fuzz::ReadFile(directory.Ini());
    return written == expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (tobr::fuzz::StartFreshPlatform(), true);
    (void)started;
    if (size < 1)
        return 0;
    const uint8_t op = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view file = TakePart(rest);
    const std::string section(TakePart(rest));
    const std::string key(TakePart(rest));
    const std::string value(TakePart(rest));
    const Edit edit = static_cast<Edit>((op & 0x7F) % 3);

    const bool valid = IniDocument::IsValidSection(section) &&
                       (edit == Edit::DeleteSection || IniDocument::IsValidKey(key)) &&
                       (edit != Edit::Set || IniDocument::IsValidValue(value));
    IniDocument document = IniDocument::Parse(file);
    const auto before = Values(document, file);
    if (valid) {
        if (edit == Edit::Set)
            document.SetValue(section, key, value);
        else if (edit == Edit::DeleteKey)
            document.DeleteKey(section, key);
        else
            document.DeleteSection(section);
    }
    const std::string after = document.Serialize();
    Check(IniDocument::Parse(after).Serialize() == after, "a written document reads back as written");
    CheckOnlyThereChanged(file, after, edit);
    if (valid && edit == Edit::Set)
        Check(document.Value(section, key) == std::string(Trimmed(value)), "a value written reads back");
    const auto now = Values(document, file);
    for (const auto& [name, old_value] : before) {
        const bool same_section = win16::EqualNoCase(Trimmed(name.first), Trimmed(section));
        const bool same_key = win16::EqualNoCase(Trimmed(name.second), Trimmed(key));
        const bool edited = valid && same_section && (edit == Edit::DeleteSection || same_key);
        if (!edited)
            Check(now.at(name) == old_value, "every other key reads as before");
    }
    // The API on a real file, for a part of the inputs: every write flushes to disk.
    if ((op & 0x80) != 0 && file.find('\0') == std::string_view::npos && section.size() < 256 && key.size() < 256) {
        const bool written = WrittenThroughTheApi(file, edit, section, key, value, after);
        Check(written == valid, "the API writes what the document says, and refuses what it refuses");
    }
    return 0;
}
