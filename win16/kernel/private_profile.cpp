// The private profile functions: a file name without a folder lives in the Windows directory.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win16/kernel.h"
#include "win16/kernel/ini_document.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/kernel/module.h"
#include "win16/kernel/profile_file.h"
#include "win16/kernel/profile_write_error.h"

namespace win16::kernel {

namespace {

std::string ProfilePath(LPCSTR filename)
{
    if (std::strchr(filename, '/') != nullptr)
        return filename;
    return WindowsDirectory() + "/" + filename;
}

// What each profile held when it was last read or written in this run.
struct KnownProfile {
    std::optional<std::string> bytes;
    bool seen_unreadable = false;  // it was there, so nothing held means unknown rather than absent
    bool held = false;             // by HoldPrivateProfile: gone, it still answers from what it held
    bool trouble_reported = false;  // since it was last read
};

std::map<std::string, KnownProfile>& KnownProfiles()
{
    static std::map<std::string, KnownProfile> profiles;
    return profiles;
}

// What a read answers with: the file's bytes or none (the defaults), and whether that is what the
// file holds or held; not when nothing of a file that is there could be read.
struct ProfileAnswer {
    std::optional<std::string> bytes;
    bool known = true;
};

void ReportOnce(KnownProfile& known, const std::string& trouble)
{
    if (known.trouble_reported)
        return;
    std::fprintf(stderr, "tobrinel: %s; %s\n", trouble.c_str(),
                 known.bytes ? "using what it held when last read" : "its settings are unknown until it can be read");
    known.trouble_reported = true;
}

// A file that cannot be read for a while (taken away by permissions, replaced by something that is
// not a file, no descriptor left) must not quietly read as its defaults: that would turn a protected
// saver's protection off. It answers from what it held last, and the user hears of it once. A file
// that is gone reads as the defaults, as one never there does, unless it is held.
ProfileAnswer ReadProfile(const std::string& path)
{
    const ProfileBytes file = ReadProfileFile(path);
    KnownProfile& known = KnownProfiles()[path];
    switch (file.status) {
    case ReadStatus::Read:
        known.bytes = file.bytes;
        known.trouble_reported = false;
        return {known.bytes, true};
    case ReadStatus::Missing:
        if (!known.held || (!known.bytes && !known.seen_unreadable))
            return {std::nullopt, true};
        ReportOnce(known, path + " was removed");
        break;
    case ReadStatus::Failed:
        known.seen_unreadable = true;
        ReportOnce(known, "cannot read " + path + " (" + file.failure + ")");
        break;
    }
    return {known.bytes, known.bytes.has_value()};
}

std::optional<std::string> ReadValue(LPCSTR section, LPCSTR key, LPCSTR filename)
{
    if (section == nullptr || key == nullptr || filename == nullptr || filename[0] == '\0')
        return std::nullopt;
    const auto bytes = ReadProfile(ProfilePath(filename)).bytes;
    if (!bytes)
        return std::nullopt;
    std::optional<std::string> value = IniDocument::Parse(*bytes).Value(section, key);
    // A NUL byte in the file ends the value: what the caller gets is a C string.
    if (value)
        value->resize(std::min(value->size(), value->find('\0')));
    return value;
}

// Decimal digits at the start, with an optional '-', wrapping at 16 bits; 0 when there are none.
UINT IntegerOf(const std::string& value)
{
    size_t i = 0;
    const bool negative = !value.empty() && value[0] == '-';
    if (negative)
        ++i;
    UINT result = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        result = static_cast<UINT>(result * 10 + (value[i] - '0'));
    return negative ? static_cast<UINT>(0 - result) : result;
}

// The text as a C string in a buffer of size characters (at least 1), cut to fit; its length.
INT CopyCut(const std::string& text, LPSTR buffer, INT size)
{
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    text.copy(buffer, length);
    buffer[length] = '\0';
    return static_cast<INT>(length);
}

unsigned& ValuesBeforeFailure()
{
    static unsigned count = 0;
    return count;
}

// Whether the seam of the tests fails a write of this many values, as on a full disk.
bool SeamFails(unsigned values)
{
    unsigned& count = ValuesBeforeFailure();
    if (count == 0)
        return false;
    if (count > values) {
        count -= values;
        return false;
    }
    count = 0;
    return true;
}

ProfileWriteError& LastWriteError()
{
    static ProfileWriteError error;
    return error;
}

// One write: the edits applied in order to what the file holds now, all of them or none.
BOOL WriteProfile(LPCSTR filename, unsigned values, const std::function<bool(IniDocument&)>& edit)
{
    ProfileWriteError& error = LastWriteError();
    if (SeamFails(values)) {
        error = {ProfileWriteError::Cause::Write, ENOSPC};
        return FALSE;
    }
    const std::string path = ProfilePath(filename);
    std::optional<std::string> written;
    error = EditProfileFile(path, [&edit, &written](const std::string& bytes) -> std::optional<std::string> {
        IniDocument document = IniDocument::Parse(bytes);
        if (!edit(document))
            return std::nullopt;
        written = document.Serialize();
        return written;
    });
    if (error.Failed())
        return FALSE;
    if (written)
        KnownProfiles()[path].bytes = std::move(written);
    return TRUE;
}

BOOL RefuseBadName()
{
    LastWriteError() = {ProfileWriteError::Cause::BadName};
    return FALSE;
}

}  // namespace

void ResetProfiles()
{
    KnownProfiles().clear();
    ValuesBeforeFailure() = 0;
    LastWriteError() = {};
}

void testing::FailProfileWrite(unsigned nth) { ValuesBeforeFailure() = nth; }

}  // namespace win16::kernel

UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, INT nDefault, LPCSTR lpszFilename)
{
    const auto value = win16::kernel::ReadValue(lpszSection, lpszEntry, lpszFilename);
    return value ? win16::kernel::IntegerOf(*value) : static_cast<UINT>(nDefault);
}

// A NULL entry (listing a section's keys) is not supported and gives the default.
INT GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            INT cbReturnBuffer, LPCSTR lpszFilename)
{
    if (lpszReturnBuffer == nullptr || cbReturnBuffer <= 0)
        return 0;
    const auto value = win16::kernel::ReadValue(lpszSection, lpszEntry, lpszFilename);
    const std::string text = value ? *value : lpszDefault != nullptr ? lpszDefault : "";
    return win16::kernel::CopyCut(text, lpszReturnBuffer, cbReturnBuffer);
}

BOOL HoldPrivateProfile(LPCSTR lpszFilename)
{
    if (lpszFilename == nullptr || lpszFilename[0] == '\0')
        return FALSE;
    const std::string path = win16::kernel::ProfilePath(lpszFilename);
    win16::kernel::KnownProfiles()[path].held = true;
    return win16::kernel::ReadProfile(path).known;
}

// A NULL value deletes the key, a NULL entry the whole section. With section, entry and value all
// NULL the call only flushes, and there is no cache to flush. FALSE when the file could not be
// written or the names could not be stored; the old file is then unchanged, and
// GetPrivateProfileWriteError says why.
BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename)
{
    using win16::kernel::IniDocument;
    if (lpszFilename == nullptr || lpszFilename[0] == '\0')
        return win16::kernel::RefuseBadName();
    if (lpszSection == nullptr && lpszEntry == nullptr && lpszString == nullptr) {
        win16::kernel::LastWriteError() = {};
        return TRUE;
    }
    if (lpszSection == nullptr || !IniDocument::IsValidSection(lpszSection) ||
        (lpszEntry != nullptr && !IniDocument::IsValidKey(lpszEntry)) ||
        (lpszString != nullptr && !IniDocument::IsValidValue(lpszString)))
        return win16::kernel::RefuseBadName();
    return win16::kernel::WriteProfile(lpszFilename, 1, [=](IniDocument& document) {
        if (lpszEntry == nullptr)
            return document.DeleteSection(lpszSection);
        if (lpszString == nullptr)
            return document.DeleteKey(lpszSection, lpszEntry);
        return document.SetValue(lpszSection, lpszEntry, lpszString);
    });
}

// Each "key=value" of the list, up to the empty string that ends it, set as WritePrivateProfileString
// would, in one replacement of the file.
BOOL WritePrivateProfileEntries(LPCSTR lpszSection, LPCSTR lpszEntries, LPCSTR lpszFilename)
{
    using win16::kernel::IniDocument;
    if (lpszFilename == nullptr || lpszFilename[0] == '\0' || lpszSection == nullptr || lpszEntries == nullptr ||
        !IniDocument::IsValidSection(lpszSection))
        return win16::kernel::RefuseBadName();
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    for (LPCSTR entry = lpszEntries; *entry != '\0'; entry += std::strlen(entry) + 1) {
        const std::string_view text(entry);
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos || !IniDocument::IsValidKey(text.substr(0, equals)) ||
            !IniDocument::IsValidValue(text.substr(equals + 1)))
            return win16::kernel::RefuseBadName();
        entries.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    }
    return win16::kernel::WriteProfile(lpszFilename, static_cast<unsigned>(entries.size()), [&](IniDocument& document) {
        bool changed = false;
        for (const auto& [key, value] : entries)
            changed = document.SetValue(lpszSection, key, value) || changed;
        return changed;
    });
}

INT GetPrivateProfileWriteError(LPSTR lpszBuffer, INT cbBuffer)
{
    if (lpszBuffer == nullptr || cbBuffer <= 0)
        return 0;
    return win16::kernel::CopyCut(win16::kernel::DescribeWriteError(win16::kernel::LastWriteError()), lpszBuffer,
                                  cbBuffer);
}
