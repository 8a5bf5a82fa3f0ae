#include "win16/gdi/font_file.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <future>
#include <map>
#include <tuple>

#include "win16/gdi.h"
#include "win16/kernel/ansi_text.h"

namespace win16::gdi {

namespace {

std::string& PinnedFile()
{
    static std::string pinned;
    return pinned;
}

std::string FamilyFor(std::string_view face)
{
    for (std::string_view dialog_face : {"Helv", "MS Sans Serif", "System", ""})
        if (kernel::EqualNoCase(face, dialog_face))
            return "sans-serif";
    return std::string(face);
}

// fontconfig keeps its configuration and caches for the life of the process. They are given back
// at exit, once nothing of ours holds a pattern, so that a leak check sees a clean end.
void EndFontconfig() { FcFini(); }

bool InitFontconfig()
{
    if (!FcInit())
        return false;
    std::atexit(EndFontconfig);
    return true;
}

// Reading the configuration takes milliseconds, which a program may spend on other work meanwhile.
std::future<bool>& EarlyStart()
{
    static std::future<bool> early;
    return early;
}

bool StartFontconfig()
{
    static const bool started = [] {
        std::future<bool>& early = EarlyStart();
        return early.valid() ? early.get() : InitFontconfig();
    }();
    return started;
}

std::optional<FontFile> AskFontconfig(const std::string& family, int weight, bool italic)
{
    if (!StartFontconfig())
        return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight >= FW_BOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

void PinFontFile(const std::string& path) { PinnedFile() = path; }

void StartFindingFonts()
{
    if (!EarlyStart().valid())
        EarlyStart() = std::async(std::launch::async, InitFontconfig);
}

std::optional<FontFile> FindFontFile(std::string_view face, int weight, bool italic)
{
    if (!PinnedFile().empty())
        return FontFile{PinnedFile(), 0};

    static std::map<std::tuple<std::string, bool, bool>, std::optional<FontFile>> cache;
    const std::string family = FamilyFor(face);
    const auto key = std::make_tuple(family, weight >= FW_BOLD, italic);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, AskFontconfig(family, weight, italic)).first;
    return it->second;
}

}  // namespace win16::gdi
