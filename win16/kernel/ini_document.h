#pragma once
// A private profile as text: section lines in brackets, key=value lines, and everything else
// (comments, blank lines, stray text) kept byte for byte with its own line end. Edits touch only
// the lines they concern, so a file written back differs from the one read only there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::kernel {

class IniDocument {
public:
    // Any bytes parse; a file that is not a profile at all simply has no sections.
    static IniDocument Parse(std::string_view bytes);
    std::string Serialize() const;

    // Names must not be able to break the file's structure when written.
    static bool IsValidSection(std::string_view section);
    static bool IsValidKey(std::string_view key);
    static bool IsValidValue(std::string_view value);

    // Sections and keys match case-insensitively after their blanks are trimmed; the first match
    // counts. The value comes back with its blanks trimmed.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Each returns false when the document did not change.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

private:
    struct Line {
        std::string text;    // without its line end
        std::string ending;  // "\r\n", "\n", "\r", or "" for a last line without one
    };
    struct Range {
        size_t header;  // index of the section line
        size_t end;     // one past the section's last line
    };

    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<size_t> FindKey(const Range& range, std::string_view key) const;
    void InsertLine(size_t index, std::string text);

    std::vector<Line> lines_;
    std::string newline_ = "\r\n";  // the file's own style, for lines this document adds
    std::string byte_order_mark_;     // kept in front of the first line when there was one
};

}  // namespace win16::kernel
