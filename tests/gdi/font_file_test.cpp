// Which file a face is drawn from on machines whose fontconfig prefers another face, or knows no
// font at all. Each lookup runs in a process of its own, as fontconfig reads its set-up once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "support/font_configs.h"
#include "support/temp_dir.h"
#include "support/test_font.h"
#include "win16/gdi.h"
#include "win16/gdi/font_file.h"

namespace {

using win16::gdi::FontFile;
using win16::gdi::PackagedFace;

constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kNimbusSansBold = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf";

enum class FontConfig { kNimbus, kFontless };

// Looks up in a process of its own with the set-up given, and expects standard error to be said
// and then the file found, as "file@width".
void ExpectLookUp(FontConfig config, const std::function<std::optional<FontFile>()>& look_up, const std::string& said)
{
    const tobr::testing::TempDir folder("font-file");
    const std::string file = config == FontConfig::kNimbus ? tobr::testing::WriteNimbusFontConfig(folder.Path())
                                                           : tobr::testing::WriteFontlessFontConfig(folder.Path());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", file.c_str(), 1);
            const std::optional<FontFile> found = look_up();
            if (found)
                std::fprintf(stderr, "%s@%.3f\n", found->path.c_str(), found->em_width);
            else
                std::fprintf(stderr, "none\n");
            std::exit(0);
        },
        testing::ExitedWithCode(0), testing::StrEq(said));
}

TEST(FontFile, ThePlatformFacesAreDejaVuSansWhateverFontconfigPrefers)
{
    const struct {
        FontConfig config;
        const char* face;
        int weight;
        std::string said;  // the whole of standard error
    } rows[] = {
        // The dialog templates' faces are drawn narrower, as wide as the screen font they stand for.
        {FontConfig::kNimbus, "MS Sans Serif", FW_NORMAL, std::string(tobr::testing::kTestFontFile) + "@0.909\n"},
        {FontConfig::kNimbus, "helv", FW_BOLD, std::string(kDejaVuSansBold) + "@0.909\n"},
        {FontConfig::kNimbus, "System", FW_BOLD, std::string(kDejaVuSansBold) + "@1.000\n"},
        // A font cache that lost DejaVu: the package's own file.
        {FontConfig::kFontless, "Helv", FW_NORMAL, std::string(tobr::testing::kTestFontFile) + "@0.909\n"},
        // Any other face is fontconfig's to choose.
        {FontConfig::kNimbus, "Nimbus Sans", FW_NORMAL, std::string(tobr::testing::kNimbusSansFile) + "@1.000\n"},
        {FontConfig::kFontless, "Arial", FW_NORMAL, "tobrinel: no font for \"Arial\": fontconfig finds none\nnone\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.face);
        ExpectLookUp(row.config, [&row] { return win16::gdi::FindFontFile(row.face, row.weight, false); }, row.said);
    }
}

TEST(FontFile, APackagedFaceElsewhereIsFoundByFamilyAndFileAndAMissingOneIsSaidOnceForBothFiles)
{
    // DejaVu Sans where another system puts it; fontconfig's match for the family gives Nimbus Sans.
    const PackagedFace moved{"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "/nonexistent/dejavu",
                             "fonts-dejavu-core"};
    const PackagedFace missing{"Tobrinel Sans", "TobrinelSans.ttf", "TobrinelSans-Bold.ttf", "/nonexistent/tobrinel",
                               "fonts-tobrinel"};
    const std::string not_installed =
        "tobrinel: Tobrinel Sans (TobrinelSans-Bold.ttf from the package fonts-tobrinel) is not installed; ";
    const struct {
        FontConfig config;
        const PackagedFace* face;
        std::string said;
    } rows[] = {
        {FontConfig::kNimbus, &moved, std::string(tobr::testing::kTestFontFile) + "@0.500\n"},
        {FontConfig::kNimbus, &missing,
         not_installed + "text is drawn from " + kNimbusSansBold + " instead, and dialogs look different\n" +
             tobr::testing::kNimbusSansFile + "@1.000\n"},
        {FontConfig::kFontless, &missing, not_installed + "there is no other font to draw text with\nnone\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.face->family);
        ExpectLookUp(
            row.config,
            [&row] {
                // Bold, then regular and regular again: said once.
                win16::gdi::FindPackagedFace(*row.face, true, 0.5);
                win16::gdi::FindPackagedFace(*row.face, false, 0.5);
                return win16::gdi::FindPackagedFace(*row.face, false, 0.5);
            },
            row.said);
    }
}

}  // namespace
