#pragma once
// The one font file tests draw text from (fonts-dejavu-core), so that their pixels do not depend on
// the fonts a machine has; PlatformOptions::font_file takes it.
namespace tobr::testing {

inline constexpr const char* kTestFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace tobr::testing
