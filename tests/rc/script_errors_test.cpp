// Scripts the compiler must refuse, each with the one-line message that names the line at fault.
#include <gtest/gtest.h>

#include "rc_fixture.h"

namespace {

using rc_test::RcFixture;

class ScriptErrorsTest : public RcFixture {
protected:
    // The damaged files are mostly made from good bytes by one small edit, so that a refusal can
    // be traced to that edit.
    void SetUp() override {
        RcFixture::SetUp();
        std::vector<uint8_t> truncated = rc_test::TinyBitmap();
        // The tiny bitmap is 126 bytes long, so 122 remain.
        truncated.resize(truncated.size() - 4);
        // Byte 2 is the low byte of the file size in the BMP header. Setting it to 122 keeps the
        // header in step with the shortened file, so the refusal has to come from the missing
        // data. One byte is enough while the bitmap stays under 256 bytes.
        truncated[2] = static_cast<uint8_t>(truncated.size());
        std::vector<uint8_t> deep = rc_test::TinyBitmap();
        // The bit count lies 14 bytes into the info header, which follows the 14-byte file header.
        deep[28] = 16;
        std::vector<uint8_t> badIcon = rc_test::TinyIcon();
        // The first directory entry starts at byte 6 and keeps its image offset 12 bytes in, hence
        // 18.
        badIcon[18] = 200;  // image offset past the end
        WriteBytes("art/GOOD.BMP", rc_test::TinyBitmap());
        WriteBytes("art/GOOD.ICO", rc_test::TinyIcon());
        Write("art/TEXT.BMP", "just some text, not a bitmap");
        WriteBytes("art/SHORT.BMP", truncated);
        WriteBytes("art/DEEP.BMP", deep);
        WriteBytes("art/BAD.ICO", badIcon);
        // These bytes begin with 'BM', where an icon directory begins with a zero word.
        WriteBytes("art/BMP.ICO", rc_test::TinyBitmap());
    }
};

struct BadScript {
    const char* script;  // follows a three-line prologue that includes the platform header
    const char* message;
};

const BadScript kBadScripts[] = {
    {"1 MENU\nBEGIN\nEND\n", "bad.rc:4: unknown statement 'MENU'"},
    {"\n\nACCELERATORS\n", "bad.rc:6: unknown statement 'ACCELERATORS'"},
    {"STRINGTABLE\nBEGIN\n  IDS_NONESUCH, \"x\"\nEND\n", "bad.rc:6: unknown identifier 'IDS_NONESUCH'"},
    {"1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"a\", 1, 2, 3, 4, 5,\n    WS_GROUP | WS_NONESUCH\nEND\n",
     "bad.rc:7: unknown identifier 'WS_NONESUCH'"},
    {"1 DIALOG 0, 0, 9, 9\nBEGIN\n  LISTBOX 5, 1, 2, 3, 4\nEND\n", "bad.rc:6: unknown control statement 'LISTBOX'"},
    {"1 DIALOG 0, 0, 9, 9\nMENU 5\nBEGIN\nEND\n", "bad.rc:5: unknown dialog statement 'MENU'"},
    {"1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"a\", 1, 2, 3, 4, 5\n", "bad.rc:7: dialog 1 has no END"},
    {"1 DIALOG 0, 0, 70000, 9\nBEGIN\nEND\n", "bad.rc:4: dialog width 70000 does not fit in 16 bits"},
    {"1 DIALOG 0, 0, 9 9\nBEGIN\nEND\n", "bad.rc:4: expected ',' after the dialog's width, found 9"},
    {"1 DIALOG 0, 0, 9, 9\nBEGIN\n  EDITTEXT \"e\", 1, 2, 3, 4, 5\nEND\n", "bad.rc:6: expected a number, found \"e\""},
    {"0 BITMAP GOOD.BMP\n", "bad.rc:4: resource id 0 is not between 1 and 65535"},
    {"STRINGTABLE\nBEGIN\n  5, \"a\"\n  6, \"b\"\n  5, \"c\"\nEND\n", "bad.rc:8: duplicate string id 5"},
    {"2 DIALOG 0, 0, 9, 9\nBEGIN\nEND\n\n2 DIALOG 0, 0, 9, 9\nBEGIN\nEND\n", "bad.rc:8: duplicate dialog 2"},
    {"logo BITMAP GOOD.BMP\nLOGO BITMAP GOOD.BMP\n", "bad.rc:5: duplicate bitmap LOGO"},
    {"1 ICON GOOD.ICO\n1 ICON GOOD.ICO\n", "bad.rc:5: duplicate icon 1"},
    {"\nFRAME BITMAP NOPE.BMP\n", "bad.rc:5: cannot find bitmap file 'NOPE.BMP'"},
    {"1 ICON \"NOPE.ICO\"\n", "bad.rc:4: cannot find icon file 'NOPE.ICO'"},
    {"X BITMAP TEXT.BMP\n", "bad.rc:4: TEXT.BMP: not a BMP file (no 'BM' signature)"},
    {"X BITMAP SHORT.BMP\n", "bad.rc:4: SHORT.BMP: bitmap data is truncated"},
    {"X BITMAP DEEP.BMP\n", "bad.rc:4: DEEP.BMP: unsupported bitmap depth of 16 bits"},
    {"1 ICON BAD.ICO\n", "bad.rc:4: BAD.ICO: icon image 1 lies outside the file"},
    {"1 ICON BMP.ICO\n", "bad.rc:4: BMP.ICO: not an ICO file (bad icon directory header)"},
    {"STRINGTABLE\nBEGIN\n  1, \"Smile \xE2\x98\xBA\"\nEND\n",
     "bad.rc:6: string cannot be represented: character U+263A is not in Windows-1252"},
    {"STRINGTABLE\nBEGIN\n  1, \"ok\"\n  2, \"bad \xFF byte\"\nEND\n",
     "bad.rc:7: string cannot be represented: malformed UTF-8"},
    {"1 DIALOG 0, 0, 9, 9\nCAPTION \"\xC5\x81\xC3\xB3\x64\xC5\xBA\"\nBEGIN\nEND\n",
     "bad.rc:5: string cannot be represented: character U+0141 is not in Windows-1252"},
    {"STRINGTABLE\nBEGIN\n  1, \"tab \\q\"\nEND\n", "bad.rc:6: unknown escape '\\q' in string"},
    {"STRINGTABLE\nBEGIN\n  1, \"open\nEND\n", "bad.rc:6: unterminated string"},
    {"STRINGTABLE\nBEGIN\n  1, \"a\"\n", "bad.rc:7: STRINGTABLE has no END"},
    {"STRINGTABLE\nBEGIN\n  1, 2\nEND\n", "bad.rc:6: expected a string for string 1, found 2"},
    {"STRINGTABLE\nBEGIN\n  0x1FFFFFFFF, \"x\"\nEND\n", "bad.rc:6: number 0x1FFFFFFFF... does not fit in 32 bits"},
};

TEST_F(ScriptErrorsTest, EachBadScriptIsRefusedWithItsLineAndReason) {
    // The prologue must keep exactly three newlines, or every number in the table shifts. The text
    // that the header brings in must not count either.
    const std::string prologue = "#include \"win16.h\"\n/* Fixture script,\n   UTF-8. */\n";
    for (size_t i = 0; i < std::size(kBadScripts); ++i)
        EXPECT_EQ(ErrorOf(prologue + kBadScripts[i].script), kBadScripts[i].message) << "row " << i;
}

// This script goes in without the prologue. The message has a file name but no line, unlike those
// in the table.
TEST_F(ScriptErrorsTest, AFailingPreprocessorStopsTheCompilation) {
    EXPECT_EQ(ErrorOf("#include \"absent.h\"\n"), "bad.rc: the preprocessor failed");
}

}  // namespace
