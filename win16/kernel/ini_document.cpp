/*
 * Keeps a profile as a flat list of lines, each with its own line end, so joining them again gives
 * back the bytes that were parsed. There is no separate table of keys: a lookup scans for the
 * section's header, then for the key among the lines up to the next header. Edits use the same two
 * scans and then change, insert or erase lines, which makes earlier indexes and ranges stale.
 * SetValue writes names and values without checking them, so the validity tests belong before it.
 */
#include "win16/kernel/ini_document.h"

#include "win16/core/ansi_case.h"

namespace win16::kernel {

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The name ends at the first ']' or, without one, at the end of the line: "[ Main ] x" and "[Main"
// both give "Main".
std::optional<std::string_view> SectionOf(std::string_view line)
{
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return TrimBlanks(line.substr(0, line.find(']')));
}

// The key of a key line; section lines, comments and lines without '=' have none.
std::optional<std::string_view> KeyOf(std::string_view line)
{
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '[' || trimmed.front() == ';')
        return std::nullopt;
    // The first '=' divides the line, so "a = b=c" has the key "a". A line such as "=x" yields an
    // empty key rather than none.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(line.substr(0, equals));
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes)
{
    IniDocument document;
    // Editors that save as UTF-8 may put a byte-order mark first; it is no part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) {
        document.byte_order_mark_ = kByteOrderMark;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // The first line end found sets the style for added lines. A file with none keeps the default
    // CR LF.
    bool style_known = false;
    while (!bytes.empty()) {
        // A line ends at LF, at CR LF, or at a CR alone, as files saved on older systems have them.
        const size_t end = bytes.find_first_of("\r\n");
        Line line;
        line.text = bytes.substr(0, end);
        if (end == std::string_view::npos) {
            bytes = {};
        } else {
            // CR LF must be taken as one end; otherwise "a\r\nb" would gain an empty line between
            // its two lines.
            const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
            line.ending = crlf ? "\r\n" : bytes[end] == '\r' ? "\r" : "\n";
            bytes.remove_prefix(end + line.ending.size());
            if (!style_known) {
                document.newline_ = line.ending;
                style_known = true;
            }
        }
        document.lines_.push_back(std::move(line));
    }
    return document;
}

std::string IniDocument::Serialize() const
{
    std::string bytes = byte_order_mark_;
    for (const Line& line : lines_)
        bytes += line.text + line.ending;
    return bytes;
}

bool IniDocument::IsValidSection(std::string_view section)
{
    section = TrimBlanks(section);
    return !section.empty() && !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

// Each refused form would read back differently: KeyOf skips lines starting with '[' or ';', and a
// key "a=b" set to 1 would come back as key "a" with value "b=1".
bool IniDocument::IsValidKey(std::string_view key)
{
    key = TrimBlanks(key);
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos && key.front() != '[' &&
           key.front() != ';';
}

bool IniDocument::IsValidValue(std::string_view value) { return !HasLineBreak(value); }

std::optional<IniDocument::Range> IniDocument::FindSection(std::string_view section) const
{
    section = TrimBlanks(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionOf(lines_[i].text);
        if (!name || !EqualNoCase(*name, section))
            continue;
        // The section runs to the next header or the end of the file, so comments just above the
        // next header count as part of this one.
        size_t end = i + 1;
        while (end < lines_.size() && !SectionOf(lines_[end].text))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const Range& range, std::string_view key) const
{
    key = TrimBlanks(key);
    for (size_t i = range.header + 1; i < range.end; ++i) {
        const auto name = KeyOf(lines_[i].text);
        if (name && EqualNoCase(*name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const
{
    const auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    const auto index = FindKey(*range, key);
    if (!index)
        return std::nullopt;
    const std::string& text = lines_[*index].text;
    return std::string(TrimBlanks(std::string_view(text).substr(text.find('=') + 1)));
}

// An index equal to the line count appends. A last line without a line end is given one first, or
// the new text would run on from it: "x=1" followed by "y=2" would become "x=1y=2".
void IniDocument::InsertLine(size_t index, std::string text)
{
    if (index > 0 && lines_[index - 1].ending.empty())
        lines_[index - 1].ending = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{std::move(text), newline_});
}

// GCC 12 takes the inlined "text" + std::string for an overlapping copy (a false -Wrestrict).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    key = TrimBlanks(key);
    const auto range = FindSection(section);
    if (!range) {
        // A new section is set off by one empty line, unless the document is empty or already ends
        // in a blank line.
        if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty())
            InsertLine(lines_.size(), "");
        InsertLine(lines_.size(), "[" + std::string(TrimBlanks(section)) + "]");
        InsertLine(lines_.size(), std::string(key) + "=" + std::string(value));
        return true;
    }
    if (const auto index = FindKey(*range, key)) {
        // The key as the file spells it, and any blanks after '=', stay as they were.
        std::string& text = lines_[*index].text;
        // For "Speed = 5" set to 7, start moves from 7 to 8, past the blank, giving "Speed = 7".
        // Everything after that point is replaced, including blanks behind the old value.
        size_t start = text.find('=') + 1;
        while (start < text.size() && IsBlank(text[start]))
            ++start;
        std::string replaced = text.substr(0, start) + std::string(value);
        if (replaced == text)
            return false;
        text = std::move(replaced);
        return true;
    }
    // A new key goes right after the section's last key line, ahead of trailing blank lines and
    // comments. With the header at 0, "a=1" at 1 and a blank at 2, it lands at 2; with no keys it
    // follows the header.
    size_t after = range->header + 1;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        if (KeyOf(lines_[i].text))
            after = i + 1;
    }
    InsertLine(after, std::string(key) + "=" + std::string(value));
    return true;
}
#pragma GCC diagnostic pop

bool IniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    const auto range = FindSection(section);
    if (!range)
        return false;
    const auto index = FindKey(*range, key);
    if (!index)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    return true;
}

bool IniDocument::DeleteSection(std::string_view section)
{
    const auto range = FindSection(section);
    if (!range)
        return false;
    // The end index is exclusive, as erase expects, so the next header stays while this section's
    // comments and blank lines go with it.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

}  // namespace win16::kernel
