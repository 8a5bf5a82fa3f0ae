// The resource compiler on small fixture scripts: texts, dialogs and controls, constants from
// headers, embedded files.
#include <gtest/gtest.h>

#include "rc_fixture.h"
#include "win16.h"

namespace {

using rc_test::RcFixture;

class ScriptCompilerTest : public RcFixture {};

// The count check cannot be a fatal assertion, since those work only in functions returning void.
// With no dialog, at(0) throws and fails the test instead. The returned reference points into
// script, so the caller has to keep the script alive while using it.
const rc::DialogResource& OnlyDialog(const rc::ResourceScript& script) {
    EXPECT_EQ(script.dialogs.size(), 1u);
    return script.dialogs.at(0);
}

TEST_F(ScriptCompilerTest, StringTableTextsWithEscapesAndUmlautsBecomeWindows1252) {
    // Covers a comma or none after the id, both BEGIN/END and braces, and two tables whose entries
    // add up to one list of five. Inside a text, a doubled quote and a backslashed quote both give
    // a single quote.
    const auto script = Compile(R"(/* UTF-8 */
STRINGTABLE
BEGIN
    1, "Tab\there"
    2 "Zeile\n\nEnde"
    3, "Er sagte ""ja"" und \"nein\" \\ Ende"
    4, "Grüße aus Köln – 5 € Übermaß"
END
STRINGTABLE DISCARDABLE
{
    65535, ""
}
)");
    ASSERT_EQ(script.strings.size(), 5u);
    // Entries are expected in script order. The dash and the euro sign become the single bytes 226
    // and 200 octal, and 65535 is the largest id that 16 bits can hold.
    const std::vector<std::pair<uint16_t, std::string>> expected = {
        {1, "Tab\there"},
        {2, "Zeile\n\nEnde"},
        {3, "Er sagte \"ja\" und \"nein\" \\ Ende"},
        {4, "Gr\374\337e aus K\366ln \226 5 \200 \334berma\337"},
        {65535, ""},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.strings[i].id, expected[i].first) << "row " << i;
        EXPECT_EQ(script.strings[i].text, expected[i].second) << "row " << i;
    }
}

TEST_F(ScriptCompilerTest, EachShortControlFormGetsItsClassAndDefaultStyle) {
    const auto script = Compile(R"(#include "win16.h"
1 DIALOG 0, 0, 100, 100
BEGIN
    LTEXT "l", 10, 1, 2, 3, 4
    RTEXT "r", 11, 1, 2, 3, 4
    CTEXT "c", 12, 1, 2, 3, 4
    PUSHBUTTON "p", 13, 1, 2, 3, 4
    DEFPUSHBUTTON "d", 14, 1, 2, 3, 4
    CHECKBOX "k", 15, 1, 2, 3, 4
    AUTOCHECKBOX "a", 16, 1, 2, 3, 4
    GROUPBOX "g", 17, 1, 2, 3, 4
    EDITTEXT 18, 1, 2, 3, 4
    SCROLLBAR 19, 1, 2, 3, 4
    ICON "APP", 20, 1, 2, 3, 4
    ICON "", 21, 1, 2
END
)");
    struct Row {
        int16_t id;
        const char* className;
        const char* text;
        uint32_t style;
    };
    const uint32_t child = WS_CHILD | WS_VISIBLE;
    // Rows follow the order of the script. SS_LEFT, BS_PUSHBUTTON, ES_LEFT and SBS_HORZ are all
    // zero and are named only for the reader, so for the scroll bar the expected style is just the
    // child bits. An icon's first string ends up as its text.
    const Row rows[] = {
        {10, "STATIC", "l", child | SS_LEFT | WS_GROUP},
        {11, "STATIC", "r", child | SS_RIGHT | WS_GROUP},
        {12, "STATIC", "c", child | SS_CENTER | WS_GROUP},
        {13, "BUTTON", "p", child | BS_PUSHBUTTON | WS_TABSTOP},
        {14, "BUTTON", "d", child | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {15, "BUTTON", "k", child | BS_CHECKBOX | WS_TABSTOP},
        {16, "BUTTON", "a", child | BS_AUTOCHECKBOX | WS_TABSTOP},
        {17, "BUTTON", "g", child | BS_GROUPBOX},
        {18, "EDIT", "", child | ES_LEFT | WS_BORDER | WS_TABSTOP},
        {19, "SCROLLBAR", "", child | SBS_HORZ},
        {20, "STATIC", "APP", child | SS_ICON},
        {21, "STATIC", "", child | SS_ICON},
    };
    const auto& dialog = OnlyDialog(script);
    ASSERT_EQ(dialog.controls.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& c = dialog.controls[i];
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(c.id, rows[i].id);
        EXPECT_EQ(c.className, rows[i].className);
        EXPECT_EQ(c.text, rows[i].text);
        EXPECT_EQ(c.style, rows[i].style);
        EXPECT_EQ(c.x, 1);
        EXPECT_EQ(c.y, 2);
        // Only the last row may be the icon without a size, so new rows belong before it.
        if (i + 1 < std::size(rows)) {
            EXPECT_EQ(c.cx, 3);
            EXPECT_EQ(c.cy, 4);
        } else {  // an icon without a size takes the icon's own
            EXPECT_EQ(c.cx, 0);
            EXPECT_EQ(c.cy, 0);
        }
    }
}

TEST_F(ScriptCompilerTest, TrailingStylesAddToTheDefaultAndNotTakesBitsAway) {
    // The style expression works on top of the control's default. For the LTEXT the default
    // contains WS_GROUP, which NOT clears, while SS_NOPREFIX is added.
    const auto script = Compile(R"(#include "win16.h"
1 DIALOG 0, 0, 100, 100
BEGIN
    LTEXT "x", -1, 1, 2, 3, 4, SS_NOPREFIX | NOT WS_GROUP
    EDITTEXT 5, 1, 2, 3, 4, ES_PASSWORD | ES_AUTOHSCROLL
    PUSHBUTTON "h", 6, 1, 2, 3, 4, NOT WS_TABSTOP | WS_GROUP
    CONTROL "Box", 7, "button", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 20, 30, 40
    CONTROL "", 8, cpArrow, NOT WS_VISIBLE, 1, 2, 3, 4
    CONTROL "", 9, ScrollBar, SBS_VERT | (WS_TABSTOP + 0), 1, 2, 3, 4
END
)");
    const auto& c = OnlyDialog(script).controls;
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].id, -1);
    EXPECT_EQ(c[0].style, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX);
    EXPECT_EQ(c[1].style, WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL);
    EXPECT_EQ(c[2].style, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_GROUP);
    // Predefined class names match in any case and are stored in upper case: button becomes BUTTON
    // and ScrollBar becomes SCROLLBAR.
    EXPECT_EQ(c[3].className, "BUTTON");
    EXPECT_EQ(c[3].text, "Box");
    EXPECT_EQ(c[3].style, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP);
    // CONTROL takes its style before the position, while the short forms take it last. Four
    // different numbers would reveal a mix-up.
    EXPECT_EQ((std::vector<int16_t>{c[3].x, c[3].y, c[3].cx, c[3].cy}), (std::vector<int16_t>{10, 20, 30, 40}));
    EXPECT_EQ(c[4].className, "cpArrow");  // a registered class keeps its spelling
    EXPECT_EQ(c[4].style, static_cast<uint32_t>(WS_CHILD));
    EXPECT_EQ(c[5].className, "SCROLLBAR");
    EXPECT_EQ(c[5].style, WS_CHILD | WS_VISIBLE | SBS_VERT | WS_TABSTOP);
}

TEST_F(ScriptCompilerTest, DialogHeaderStyleCaptionAndFont) {
    const auto script = Compile(R"(#include "win16.h"
10 DIALOG DISCARDABLE 75, 49, 199, 127
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "Änderung"
FONT 8, "Helv"
{
}
plain DIALOG -5, 0, 20, 10
BEGIN
END
)");
    ASSERT_EQ(script.dialogs.size(), 2u);
    const auto& first = script.dialogs[0];
    // A key holds either a number with an empty name or, for a named resource, 0 with the name.
    EXPECT_EQ(first.key, (rc::ResourceKey{10, ""}));
    EXPECT_EQ((std::vector<int16_t>{first.x, first.y, first.cx, first.cy}), (std::vector<int16_t>{75, 49, 199, 127}));
    // DS_SETFONT is not in the STYLE line; the FONT statement brings it in.
    EXPECT_EQ(first.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT);
    EXPECT_EQ(first.caption, "\304nderung");
    EXPECT_EQ(first.pointSize, 8);
    EXPECT_EQ(first.faceName, "Helv");
    EXPECT_TRUE(first.controls.empty());

    const auto& second = script.dialogs[1];
    EXPECT_EQ(second.key, (rc::ResourceKey{0, "PLAIN"}));  // names are upper-cased
    EXPECT_EQ(second.x, -5);
    EXPECT_EQ(second.style, WS_POPUP | WS_BORDER | WS_SYSMENU);  // no STYLE: the platform compiler's default
    // Without a FONT statement the size stays 0 and the style above has no DS_SETFONT.
    EXPECT_EQ(second.pointSize, 0);
    EXPECT_EQ(second.caption, "");
}

TEST_F(ScriptCompilerTest, IdentifiersAndExpressionsComeFromIncludedHeaders) {
    // Written beside the script, in a folder that is not among the include folders, so the
    // script's own folder must be searched too. IDC_LAST has no parentheses, so it expands to (300
    // + 5) - 2 + 10 and, taken from left to right, gives 313. Grouping from the right would give
    // 293.
    Write("ids.h", "#define IDD_BASE 300\n#define IDC_FIRST (IDD_BASE + 5)\n#define IDC_LAST IDC_FIRST - 2 + 10\n");
    const auto script = Compile(R"(#include "win16.h"
#include "graphic.h"
#include "ids.h"
STRINGTABLE
BEGIN
    IDS_SAVERSECTION, "ScreenSaver.Tobrinel"
    IDD_BASE + 1, "next"
END
IDD_CONFIGURE DIALOG 0, 0, 10, 10
BEGIN
    LTEXT "a", IDC_FIRST, 1, 2, 3, 4
    LTEXT "b", IDC_LAST, 1, 2, 3, 4
    LTEXT "c", IDOK, IDD_BASE - 300, -(2 - 5), ~0 + 5, 0x10, WS_TABSTOP | 0x80L
END
)");
    ASSERT_EQ(script.strings.size(), 2u);
    // This number and the 2003 below come from graphic.h, so renumbering there means changing them
    // here.
    EXPECT_EQ(script.strings[0].id, 1007);
    EXPECT_EQ(script.strings[1].id, 301);
    const auto& dialog = OnlyDialog(script);
    EXPECT_EQ(dialog.key.id, 2003);
    EXPECT_EQ(dialog.controls[0].id, 305);
    EXPECT_EQ(dialog.controls[1].id, 313);
    const auto& c = dialog.controls[2];
    EXPECT_EQ(c.id, 1);
    // In order: 300 - 300 = 0, -(2 - 5) = 3, ~0 + 5 = -1 + 5 = 4, and 0x10 = 16.
    EXPECT_EQ((std::vector<int16_t>{c.x, c.y, c.cx, c.cy}), (std::vector<int16_t>{0, 3, 4, 16}));
    // 0x80L is the value of SS_NOPREFIX; the L suffix must be accepted and have no effect on it.
    EXPECT_EQ(c.style, WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP | WS_TABSTOP | SS_NOPREFIX);
}

TEST_F(ScriptCompilerTest, BitmapsAndIconsAreEmbeddedByteForByteFromTheIncludePath) {
    const auto bitmap = rc_test::TinyBitmap();
    const auto icon = rc_test::TinyIcon();
    // The files go into art, which is an include folder, so the script names them without it. One
    // name is bare and another is quoted with a subfolder.
    WriteBytes("art/TOBRA.BMP", bitmap);
    WriteBytes("art/sub/frame.bmp", bitmap);
    WriteBytes("art/TOBR.ICO", icon);
    const auto script = Compile(R"(#include "graphic.h"
TobrA BITMAP TOBRA.BMP
7 BITMAP MOVEABLE "sub/frame.bmp"
IDI_TOBRINEL ICON TOBR.ICO
)");
    ASSERT_EQ(script.bitmaps.size(), 2u);
    EXPECT_EQ(script.bitmaps[0].key, (rc::ResourceKey{0, "TOBRA"}));
    // Compared with the complete file, so the 14-byte BMP file header must still be there at this
    // stage.
    EXPECT_EQ(script.bitmaps[0].bytes, bitmap);
    EXPECT_EQ(script.bitmaps[1].key, (rc::ResourceKey{7, ""}));
    EXPECT_EQ(script.bitmaps[1].bytes, bitmap);
    ASSERT_EQ(script.icons.size(), 1u);
    // IDI_TOBRINEL is resolved through graphic.h to 100, which makes it a numeric key and not a
    // name.
    EXPECT_EQ(script.icons[0].key, (rc::ResourceKey{100, ""}));
    EXPECT_EQ(script.icons[0].bytes, icon);
}

}  // namespace
