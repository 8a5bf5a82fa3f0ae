// The module's compiled resources and definition as they link into it, checked against the
// dialogs, texts and exports the module and the screen-saver host rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphic.h"
#include "module_image.h"
#include "rc/script_compiler.h"
#include "rc/windows1252.h"
#include "win16.h"

namespace {

// Scans the linked table from the front and returns the first entry with this type and numeric id,
// or null. Entries that carry a name are passed over even when their id matches. The pointer leads
// into the table itself, so nothing has to be freed.
const win16::ResourceEntry* Find(win16::ResourceType type, uint16_t id) {
    for (uint16_t i = 0; i < kTobrModuleImage.resourceCount; ++i) {
        const auto& entry = kTobrModuleImage.resources[i];
        if (entry.type == type && entry.id == id && entry.name == nullptr)
            return &entry;
    }
    return nullptr;
}

// The cast is sound only because Find has already matched the Dialog type. A dialog missing from
// the table comes back as null, so the tests assert on the result before they read through it.
const win16::DialogTemplate* Dialog(uint16_t id) {
    const auto* entry = Find(win16::ResourceType::Dialog, id);
    return entry ? static_cast<const win16::DialogTemplate*>(entry->data) : nullptr;
}

// Expected texts stand in this file as UTF-8, while the module holds Windows-1252: "Ä" is the two
// bytes C3 84 here and the single byte C4 there. If a text cannot be converted, the result is the
// problem in angle brackets, so the comparison fails and prints the reason.
std::string Ansi(const char* utf8) {
    std::string problem;
    return rc::ToWindows1252(utf8, &problem).value_or("<" + problem + ">");
}

// tobr.rc is the one place the texts are written: the linked table holds each of them, byte for
// byte and NUL-terminated as LoadString copies it, and nothing else.
TEST(ModuleImageTest, StringTableIsTheScripts) {
    // The script is compiled again while the test runs, so the expected strings come from the
    // script itself and need no second copy here.
    const rc::ResourceScript script = rc::CompileScript(
        TOBR_SOURCE_DIR "/resources/tobr.rc",
        {TOBR_SOURCE_DIR "/resources", TOBR_BINARY_DIR "/generated/resources", TOBR_SOURCE_DIR "/win16/include"});
    // With no strings the loop below would check nothing and still pass.
    ASSERT_FALSE(script.strings.empty());
    for (const rc::StringResource& string : script.strings) {
        const auto* entry = Find(win16::ResourceType::String, string.id);
        ASSERT_NE(entry, nullptr) << "string " << string.id;
        // Built from pointer and size, so a NUL inside the text is compared too instead of ending
        // it.
        EXPECT_EQ(std::string(static_cast<const char*>(entry->data), entry->size), string.text) << "string " << string.id;
        // Equal only when the first NUL comes straight after the counted bytes: the size leaves
        // the terminator out, and no NUL cuts the text short.
        EXPECT_EQ(std::strlen(static_cast<const char*>(entry->data)), entry->size) << "string " << string.id;
    }
    // The loop above shows that each script string is in the table; the equal count shows the
    // reverse. A stray entry, or a second one with an id already used, which Find would not reach,
    // makes the numbers differ.
    size_t strings = 0;
    for (uint16_t i = 0; i < kTobrModuleImage.resourceCount; ++i)
        strings += kTobrModuleImage.resources[i].type == win16::ResourceType::String ? 1 : 0;
    EXPECT_EQ(strings, script.strings.size());
}

TEST(ModuleImageTest, DialogHeaders) {
    const uint32_t frame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const struct {
        uint16_t id;
        bool visible;
        const char* caption;
        const char* face;
        int16_t x, y, cx, cy;
        // DialogItemsInTemplateOrder checks only that its rows fit within the template, so this
        // count is what catches an additional control.
        uint16_t items;
    } rows[] = {
        {IDD_CHANGEPASSWORD, true, "Änderung des Kennwortes", "MS Sans Serif", 118, 37, 174, 79, 9},
        {IDD_GETPASSWORD, false, "Graphics", "MS Sans Serif", 91, 50, 170, 96, 6},
        {IDD_INVALIDPASSWORD, false, "Graphics", "MS Sans Serif", 69, 31, 174, 79, 3},
        {IDD_CONFIGURE, true, "Glimmerhaus: Tobrinel", "Helv", 75, 49, 199, 127, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("dialog " + std::to_string(row.id));
        const auto* d = Dialog(row.id);
        ASSERT_NE(d, nullptr);
        // Compared with the whole mask, as a nonzero result would already be reached with one of
        // the styles set. WS_CAPTION alone is made of two bits.
        EXPECT_EQ(d->style & frame, frame);
        EXPECT_EQ((d->style & WS_VISIBLE) != 0, row.visible);
        EXPECT_EQ(d->style & (WS_CHILD | WS_THICKFRAME | WS_DISABLED), 0u);
        EXPECT_STREQ(d->caption, Ansi(row.caption).c_str());
        EXPECT_EQ(d->pointSize, 8);
        EXPECT_STREQ(d->faceName, row.face);
        EXPECT_EQ((std::vector<int16_t>{d->x, d->y, d->cx, d->cy}), (std::vector<int16_t>{row.x, row.y, row.cx, row.cy}));
        EXPECT_EQ(d->itemCount, row.items);
    }
}

// The control types the dialogs use; ExpectKind turns each into a window class and the style bits
// that go with it.
enum class Kind { AutoCheck, DefPush, Push, GroupBox, LeftText, Icon, PasswordEdit, HorzScroll };

struct ItemRow {
    uint16_t dialog;
    // Not unique: -1 stands in three of the dialogs, so rows are matched by position and the id is
    // only compared.
    int16_t id;
    Kind kind;
    const char* text;  // UTF-8; nullptr where the wording is ours to choose
    int16_t x, y, cx, cy;
    bool group, tabStop;
};

// In template order within each dialog.
const ItemRow kItems[] = {
    {IDD_CONFIGURE, 140, Kind::AutoCheck, "B&ildschirm löschen", 8, 78, 72, 13, true, true},
    {IDD_CONFIGURE, 1, Kind::DefPush, "OK", 128, 54, 60, 11, true, true},
    {IDD_CONFIGURE, 2, Kind::Push, "Abbrechen", 128, 71, 60, 11, false, true},
    {IDD_CONFIGURE, -1, Kind::GroupBox, "Kennworteinstellungen", 5, 93, 190, 30, false, false},
    {IDD_CONFIGURE, 119, Kind::Push, "&Kennwort einstellen...", 110, 105, 79, 12, false, true},
    {IDD_CONFIGURE, 118, Kind::AutoCheck, "Kenn&wortschutz", 8, 106, 78, 10, false, true},
    {IDD_CONFIGURE, 111, Kind::HorzScroll, "", 8, 63, 101, 10, false, true},
    {IDD_CONFIGURE, 2006, Kind::LeftText, "schnell", 9, 52, 30, 8, true, false},
    {IDD_CONFIGURE, 2007, Kind::LeftText, "langsam", 81, 52, 29, 8, true, false},
    {IDD_CONFIGURE, 2008, Kind::GroupBox, "Info", 5, 7, 190, 40, false, false},
    {IDD_CONFIGURE, 2009, Kind::LeftText, nullptr, 14, 19, 162, 8, true, false},
    {IDD_CONFIGURE, 2010, Kind::LeftText, "Kategorie: Animation", 14, 31, 150, 8, true, false},

    {IDD_CHANGEPASSWORD, 100, Kind::LeftText, "&Altes Kennwort", 4, 3, 80, 14, true, false},
    {IDD_CHANGEPASSWORD, 104, Kind::PasswordEdit, "", 84, 3, 80, 14, false, true},
    {IDD_CHANGEPASSWORD, 101, Kind::LeftText, "&Neues Kennwort", 4, 21, 80, 14, true, false},
    {IDD_CHANGEPASSWORD, 105, Kind::PasswordEdit, "", 84, 21, 80, 14, false, true},
    {IDD_CHANGEPASSWORD, 102, Kind::LeftText, "&Kennwort check", 4, 39, 80, 14, true, false},
    {IDD_CHANGEPASSWORD, 106, Kind::PasswordEdit, "", 84, 39, 80, 14, false, true},
    {IDD_CHANGEPASSWORD, 1, Kind::DefPush, "OK", 4, 59, 40, 14, false, true},
    {IDD_CHANGEPASSWORD, 109, Kind::Push, "&Hilfe", 64, 59, 40, 14, false, true},
    {IDD_CHANGEPASSWORD, 2, Kind::Push, "Abbrechen", 121, 59, 43, 14, false, true},

    {IDD_GETPASSWORD, -1, Kind::LeftText,
     "Der Bildschirmschoner, den Sie benutzen, ist kennwortgeschützt. Sie müssen nun Ihr Kennwort eingeben, um den "
     "Bildschirmschoner zu deaktivieren.",
     30, 3, 140, 40, true, false},
    {IDD_GETPASSWORD, 103, Kind::LeftText, "&Kennwort:", 31, 45, 40, 14, true, false},
    {IDD_GETPASSWORD, 107, Kind::PasswordEdit, "", 71, 45, 80, 14, false, true},
    {IDD_GETPASSWORD, 1, Kind::DefPush, "OK", 31, 66, 40, 14, false, true},
    {IDD_GETPASSWORD, 2, Kind::Push, "Abbrechen", 105, 66, 46, 14, false, true},
    {IDD_GETPASSWORD, 108, Kind::Icon, "", 3, 3, 32, 32, false, false},

    {IDD_INVALIDPASSWORD, 108, Kind::Icon, "", 3, 3, 0, 0, false, false},
    {IDD_INVALIDPASSWORD, -1, Kind::LeftText,
     "Falsches Kennwort; Überprüfen Sie Ihr Kennwort und versuchen Sie es nochmal.", 40, 3, 130, 40, true, false},
    {IDD_INVALIDPASSWORD, 1, Kind::DefPush, "OK", 70, 50, 40, 14, false, true},
};

// Checks class and style together, since the type numbers repeat between classes: BS_PUSHBUTTON
// and SS_LEFT are both 0.
void ExpectKind(const win16::DialogItemTemplate& item, Kind kind) {
    // For buttons and statics the low four bits are one number, not separate flags.
    // BS_DEFPUSHBUTTON is 1 and BS_AUTOCHECKBOX is 3, so a test for bit 1 would take a check box
    // for a default button.
    const uint32_t type = item.style & 0x0F;
    switch (kind) {
    case Kind::AutoCheck:
        EXPECT_STREQ(item.className, "BUTTON");
        EXPECT_EQ(type, static_cast<uint32_t>(BS_AUTOCHECKBOX));
        break;
    case Kind::DefPush:
        EXPECT_STREQ(item.className, "BUTTON");
        EXPECT_EQ(type, static_cast<uint32_t>(BS_DEFPUSHBUTTON));
        break;
    case Kind::Push:
        EXPECT_STREQ(item.className, "BUTTON");
        EXPECT_EQ(type, static_cast<uint32_t>(BS_PUSHBUTTON));
        break;
    case Kind::GroupBox:
        EXPECT_STREQ(item.className, "BUTTON");
        EXPECT_EQ(type, static_cast<uint32_t>(BS_GROUPBOX));
        break;
    case Kind::LeftText:
        EXPECT_STREQ(item.className, "STATIC");
        EXPECT_EQ(type, static_cast<uint32_t>(SS_LEFT));
        break;
    case Kind::Icon:
        EXPECT_STREQ(item.className, "STATIC");
        EXPECT_EQ(type, static_cast<uint32_t>(SS_ICON));
        break;
    // For an edit control the low bits are flags, so they are tested one by one. Without
    // ES_AUTOHSCROLL a single-line edit takes only as much text as fits its width.
    case Kind::PasswordEdit:
        EXPECT_STREQ(item.className, "EDIT");
        EXPECT_NE(item.style & ES_PASSWORD, 0u);
        EXPECT_NE(item.style & WS_BORDER, 0u);
        EXPECT_EQ(item.style & (ES_AUTOHSCROLL | ES_MULTILINE | ES_CENTER | ES_RIGHT), 0u);
        break;
    case Kind::HorzScroll:
        EXPECT_STREQ(item.className, "SCROLLBAR");
        // SBS_HORZ is 0 and cannot be tested for; a horizontal bar shows only by the missing
        // SBS_VERT.
        EXPECT_EQ(item.style & SBS_VERT, 0u);
        break;
    }
}

TEST(ModuleImageTest, DialogItemsInTemplateOrder) {
    // Must differ from the dialog id of the first row, or that row would be given index 1.
    uint16_t dialogId = 0;
    uint16_t index = 0;
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const ItemRow& row = kItems[i];
        // Counts up while the dialog stays the same and restarts at 0 when it changes: the twelve
        // IDD_CONFIGURE rows get 0 to 11, the first IDD_CHANGEPASSWORD row 0 again. The rows of a
        // dialog must therefore stand together, and dialogId may be updated only afterwards.
        index = row.dialog == dialogId ? index + 1 : 0;
        dialogId = row.dialog;
        SCOPED_TRACE("dialog " + std::to_string(row.dialog) + " item " + std::to_string(index));
        const auto* d = Dialog(row.dialog);
        ASSERT_NE(d, nullptr);
        // Stops the test before a surplus row reads past the end of the items.
        ASSERT_LT(index, d->itemCount);
        const auto& item = d->items[index];
        EXPECT_EQ(item.id, row.id);
        ExpectKind(item, row.kind);
        if (row.text) {
            EXPECT_STREQ(item.text, Ansi(row.text).c_str());
        }
        EXPECT_EQ((std::vector<int16_t>{item.x, item.y, item.cx, item.cy}),
                  (std::vector<int16_t>{row.x, row.y, row.cx, row.cy}));
        EXPECT_EQ(item.style & (WS_CHILD | WS_VISIBLE), static_cast<uint32_t>(WS_CHILD | WS_VISIBLE));
        // The comparison with 0 reduces the style bit to a bool, which can then be compared with
        // the row's flag.
        EXPECT_EQ((item.style & WS_GROUP) != 0, row.group);
        EXPECT_EQ((item.style & WS_TABSTOP) != 0, row.tabStop);
        EXPECT_EQ(item.style & WS_DISABLED, 0u);
    }
}

TEST(ModuleImageTest, CreditLineIsGermanAndFitsItsStatic) {
    const auto* d = Dialog(IDD_CONFIGURE);
    ASSERT_NE(d, nullptr);
    const win16::DialogItemTemplate* credit = nullptr;
    for (uint16_t i = 0; i < d->itemCount; ++i)
        if (d->items[i].id == IDC_CREDITLINE)
            credit = &d->items[i];
    ASSERT_NE(credit, nullptr);
    // In Windows-1252 a byte is a character, so this is also the number of characters the width
    // estimate needs. The factors 9 and 2 keep 4.5 in whole numbers: a static 162 units wide
    // allows 324 / 9 = 36 characters, and 37 would give 333 and fail.
    const size_t length = std::strlen(credit->text);
    EXPECT_GT(length, 10u);
    // About 4.5 dialog units per average character of 8-point Helv, on one line of the static.
    EXPECT_LE(length * 9, static_cast<size_t>(credit->cx) * 2) << credit->text;
    // The estimate above holds for a single line only.
    EXPECT_EQ(std::string(credit->text).find('\n'), std::string::npos);
}

TEST(ModuleImageTest, DefinitionNamesTheSaverAndItsExports) {
    const auto& def = kTobrModuleImage.definition;
    EXPECT_STREQ(def.name, "Tobr");
    // Screen savers for Windows 3.x carry the SCRNSAVE mark in the module description, followed by
    // the title shown to the user.
    EXPECT_STREQ(def.description, "SCRNSAVE :Glimmerhaus Tobrinel");
    EXPECT_EQ(def.heapSize, 0x1000);
    EXPECT_EQ(def.stackSize, 0x1400);
    // The order matters: a name's place in this list, counted from 1, is the ordinal expected of
    // it, from SCREENSAVERPROC at 1 to HELPMESSAGEFILTERHOOKFUNCTION at 7.
    const char* const names[] = {"SCREENSAVERPROC",   "SCREENSAVERCONFIGUREDIALOG", "ARROWCONTROLPROC",
                                 "DLGCHANGEPASSWORD", "DLGGETPASSWORD",             "DLGINVALIDPASSWORD",
                                 "HELPMESSAGEFILTERHOOKFUNCTION"};
    // Has to hold before the loop, which runs to exportCount and uses the same index for names.
    ASSERT_EQ(def.exportCount, std::size(names));
    for (uint16_t i = 0; i < def.exportCount; ++i) {
        EXPECT_STREQ(def.exports[i].name, names[i]);
        EXPECT_EQ(def.exports[i].ordinal, i + 1);
    }
}

}  // namespace
