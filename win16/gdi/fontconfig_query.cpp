#include "win16/gdi/fontconfig_query.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

namespace win16::gdi {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define TOBR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOBR_LEAK_CHECKED 1
#endif
#endif

bool NamesACacheFolder(FcConfig* config)
{
    FcStrList* folders = FcConfigGetCacheDirs(config);
    const bool named = folders != nullptr && FcStrListNext(folders) != nullptr;
    if (folders != nullptr)
        FcStrListDone(folders);
    return named;
}

// What FcInit does, but for reading fontconfig's templates of optional settings: they only serve a
// listing of those (fc-conflist), and took a third of its time. A configuration that cannot be read
// or names no cache folder is left to FcInit, which has defaults for both (and says so once more).
bool InitFontconfig()
{
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return false;
    // Complaining, as FcInit does: without it a configuration that cannot be read counts as read.
    const bool loaded = FcConfigParseAndLoad(config, nullptr, FcTrue) && NamesACacheFolder(config) &&
                        FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
    return loaded || FcInit() != FcFalse;
}

// A family, bold, italic.
using LookupKey = std::tuple<std::string, bool, bool>;
using Lookups = std::map<LookupKey, std::optional<FontFile>>;

std::optional<FontFile> MatchFont(const std::string& family, bool bold, bool italic)
{
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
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

// fontconfig keeps its configuration and caches for the life of the process. Handing them back
// takes milliseconds at the end of every run, so only a build whose leak check looks at the end
// does it.
void HandBackFontconfigAtExit()
{
#ifdef TOBR_LEAK_CHECKED
    std::atexit(FcFini);
#endif
}

Lookups& Found()
{
    static Lookups found;
    return found;
}

bool StartFontconfig()
{
    static const bool started = [] {
        const bool ok = InitFontconfig();
        HandBackFontconfigAtExit();
        return ok;
    }();
    return started;
}

std::string_view FileNameOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<FontFile> PreferredFile(const std::string& family, bool bold, bool italic)
{
    if (!StartFontconfig())
        return std::nullopt;
    const LookupKey key{family, bold, italic};
    auto it = Found().find(key);
    if (it == Found().end())
        it = Found().emplace(key, MatchFont(family, bold, italic)).first;
    return it->second;
}

std::optional<FontFile> ListedFile(std::string_view family, std::string_view file_name)
{
    if (!StartFontconfig())
        return std::nullopt;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr), FcObjectSetDestroy);
    const std::string family_name(family);
    if (!pattern || !objects ||
        !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family_name.c_str())))
        return std::nullopt;
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
            continue;
        const std::string path = reinterpret_cast<const char*>(file);
        if (FileNameOf(path) != file_name)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        return FontFile{path, index};
    }
    return std::nullopt;
}

}  // namespace win16::gdi
