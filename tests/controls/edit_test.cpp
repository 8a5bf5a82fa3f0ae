/*
 * Drives EDIT controls with injected keys and clicks and with direct messages, then checks their
 * text, selection, notices to the parent, pixels and stored bytes. Each test starts on the fresh
 * platform and parent window that ControlsTest sets up. An edit must have the focus before Key or
 * Type is called, because injected keys go to the focused window. The fixture pumps after each
 * injected step, so results can be read at once. Notices gather in Log() and given-back text
 * blocks in Released(), in the order they came.
 */
#include <algorithm>
#include <functional>

#include "controls_fixture.h"
#include "win16/user/controls/control_edit.h"
#include "win16/user/controls/control_edit_text.h"

namespace controls_test {
namespace {

using EditTest = ControlsTest;
using win16::user::controls::testing::EditStorage;

// Automatic scrolling keeps typed text from being refused at the right edge, so tests with this
// style don't depend on glyph widths.
constexpr DWORD kEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

struct Selection {
    WORD start;
    WORD end;
    bool operator==(const Selection&) const = default;
};

Selection SelectionOf(HWND edit)
{
    // EM_GETSEL packs the start into the low word and the end into the high word. Both are equal
    // when there is only a caret: {8, 8} after typing "Kennwort".
    const LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
    return {LOWORD(sel), HIWORD(sel)};
}

// The fixture's input helpers are protected. These using-declarations make them public, so that
// the lambdas in the case table, which are not members, can call them.
class EditKeys : public EditTest {
public:
    using EditTest::Key;
    using EditTest::Type;
    using EditTest::WithShift;
};

// The keys run on an edit that already holds "Kennwort" with the caret at 8; text and selection
// are what must be there afterwards.
struct KeyCase {
    const char* name;
    std::function<void(EditKeys&)> keys;
    const char* text;
    Selection selection;
};

TEST_F(EditKeys, TypingEditingAndSelectingByKeyboard)
{
    const KeyCase cases[] = {
        {"typing", [](EditKeys&) {}, "Kennwort", {8, 8}},
        {"backspace", [](EditKeys& k) { k.Key(VK_BACK, 0x08); }, "Kennwor", {7, 7}},
        {"left and delete",
         [](EditKeys& k) {
             // The caret goes from 8 to 6, and Delete takes the "r" at index 6 without moving it.
             k.Key(VK_LEFT);
             k.Key(VK_LEFT);
             k.Key(VK_DELETE);
         },
         "Kennwot", {6, 6}},
        {"home and type",
         [](EditKeys& k) {
             k.Key(VK_HOME);
             k.Type("x");
         },
         "xKennwort", {1, 1}},
        {"delete at the end does nothing", [](EditKeys& k) { k.Key(VK_DELETE); },
         "Kennwort", {8, 8}},
        {"shift+home selects back to the start", [](EditKeys& k) { k.WithShift(VK_HOME); },
         "Kennwort", {0, 8}},
        {"typing replaces the selection",
         [](EditKeys& k) {
             // Two shifted steps select 6 to 8, the "rt". The "d" takes their place and the caret
             // ends behind it, at 7.
             k.WithShift(VK_LEFT);
             k.WithShift(VK_LEFT);
             k.Type("d");
         },
         "Kennwod", {7, 7}},
        {"backspace removes the selection",
         [](EditKeys& k) {
             // The anchor stays at 0 while the other end moves to 1, 2, 8 and back to 7, so
             // Backspace removes seven letters and leaves the "t".
             k.Key(VK_HOME);
             k.WithShift(VK_RIGHT);
             k.WithShift(VK_RIGHT);
             k.WithShift(VK_END);
             k.WithShift(VK_LEFT);
             k.Key(VK_BACK, 0x08);
         },
         "t", {0, 0}},
        {"an arrow without shift ends the selection",
         [](EditKeys& k) {
             // Shift+Home leaves the moving end at 0, so the arrow goes on from there to 1, not
             // from the selection's right end.
             k.WithShift(VK_HOME);
             k.Key(VK_RIGHT);
         },
         "Kennwort", {1, 1}},
        {"control characters are not typed",
         [](EditKeys& k) {
             k.Key(VK_TAB, '\t');
             k.Key(VK_RETURN, '\r');
             k.Key(VK_ESCAPE, 0x1B);
         },
         "Kennwort", {8, 8}},
    };
    // Each case gets an edit of its own, destroyed at the end, so no text or selection carries
    // over into the next.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND edit = Make("EDIT", "", kEditStyle, 10, 10, 150, 22);
        SetFocus(edit);
        Type("Kennwort");
        c.keys(*this);
        EXPECT_EQ(TextOf(edit), c.text);
        EXPECT_EQ(SelectionOf(edit), c.selection);
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, NotificationsForTypingSettingTextAndFocus)
{
    const HWND other = Make("BUTTON", "OK", BS_PUSHBUTTON, 200, 10, 60, 20, 1);
    const HWND edit = Make("EDIT", "", kEditStyle, 10, 10, 150, 22, 107);
    SetFocus(edit);
    Type("ab");
    SetWindowText(edit, "neu");
    SetFocus(other);
    // The log is shared by all children of the parent, so the edit's notices are picked out by
    // handle.
    std::vector<WORD> from_edit;
    for (const Notice& n : Log().notices)
        if (n.from == edit) {
            EXPECT_EQ(n.value, 107);
            from_edit.push_back(n.code);
        }
    // After the focus notice comes one EN_UPDATE and EN_CHANGE pair each for "a", "b" and the
    // SetWindowText call, with EN_UPDATE first.
    EXPECT_EQ(from_edit, (std::vector<WORD>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE,
                                            EN_CHANGE, EN_KILLFOCUS}));
    EXPECT_EQ(TextOf(edit), "neu");
    // Setting the text also puts the caret back to the start; typing had left it at 2.
    EXPECT_EQ(SelectionOf(edit), (Selection{0, 0}));
}

TEST_F(EditTest, TypingPastTheLimitIsRefusedQuietly)
{
    const HWND edit = Make("EDIT", "", kEditStyle, 10, 10, 150, 22);
    // The limit is posted, so it holds only once Pump has dispatched the message.
    PostMessage(edit, EM_LIMITTEXT, 5, 0);
    Pump();
    SetFocus(edit);
    Type("abcdefg");
    EXPECT_EQ(TextOf(edit), "abcde");
    const std::vector<WORD> codes = Codes(WM_COMMAND);
    // Seven letters against a limit of 5: five change the text, and the last two each bring one
    // EN_MAXTEXT instead.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 5);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2);
    // With the text selected a character still replaces it.
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    // The text is full, but the replacement takes it from five characters to one, within the
    // limit.
    Type("z");
    EXPECT_EQ(TextOf(edit), "z");
}

TEST_F(EditTest, WithoutAutomaticScrollingTypingStopsAtTheRightEdge)
{
    const HWND fixed = Make("EDIT", "", WS_BORDER, 10, 10, 60, 22, 1);
    const HWND scrolling = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 40, 60, 22, 2);
    for (const HWND edit : {fixed, scrolling}) {
        SetFocus(edit);
        Type(std::string(30, 'W'));
    }
    // How many letters fit depends on the font, so only bounds are checked: some were accepted,
    // but not all 30.
    EXPECT_LT(TextOf(fixed).size(), 30u);
    EXPECT_GT(TextOf(fixed).size(), 2u);
    EXPECT_EQ(TextOf(scrolling), std::string(30, 'W'));
    EXPECT_NE(std::find(Log().notices.begin(), Log().notices.end(), Notice{WM_COMMAND, EN_MAXTEXT, 1, fixed}),
              Log().notices.end());
}

// The rectangle of an edit on the screen, as pixels.
std::vector<COLORREF> Snapshot(int x, int y, int w, int h)
{
    // Pixels are stored row by row without their position, so two areas of equal size compare
    // equal wherever they lie.
    std::vector<COLORREF> pixels;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            pixels.push_back(win16::gdi::Screen().At(col, row));
    return pixels;
}

TEST_F(EditTest, APasswordEditShowsMasksWhileItsTextIsTheTyping)
{
    const HWND password = Make("EDIT", "", WS_BORDER | ES_PASSWORD, 10, 10, 120, 22, 1);
    const HWND masks = Make("EDIT", "******", WS_BORDER, 10, 40, 120, 22, 2);
    const HWND plain = Make("EDIT", "geheim", WS_BORDER, 10, 70, 120, 22, 3);
    SetFocus(password);
    Type("geheim");
    // Taking the focus away keeps the caret and any focus look out of the snapshots.
    SetFocus(parent_);
    Pump();
    EXPECT_EQ(TextOf(password), "geheim");
    EXPECT_EQ(SendMessage(password, WM_GETTEXTLENGTH, 0, 0), 6);
    // Six typed letters must look just like six asterisks in an ordinary edit of the same size.
    // The next check shows that the match is not merely two empty boxes.
    EXPECT_EQ(Snapshot(10, 10, 120, 22), Snapshot(10, 40, 120, 22));
    EXPECT_NE(Snapshot(10, 10, 120, 22), Snapshot(10, 70, 120, 22));

    SendMessage(password, EM_SETPASSWORDCHAR, '#', 0);
    SetWindowText(masks, "######");
    Pump();
    EXPECT_EQ(Snapshot(10, 10, 120, 22), Snapshot(10, 40, 120, 22));
    EXPECT_EQ(TextOf(plain), "geheim");
}

// The list outlives a single test, so a test that uses it clears it first.
std::vector<std::vector<char>>& Released()
{
    static std::vector<std::vector<char>> blocks;
    return blocks;
}

// The bytes are copied during the call, because the block is being given back and can't be relied
// on later.
void RecordRelease(const char* data, size_t size) { Released().emplace_back(data, data + size); }

TEST_F(EditTest, TheTextIsWipedWhenReplacedOrDestroyed)
{
    Released().clear();
    // Set before the edit exists, so that blocks given back while the text grows are caught too.
    // TearDown removes the observer.
    win16::user::controls::testing::SetEditReleaseObserver(RecordRelease);
    const HWND edit = Make("EDIT", "", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 10, 10, 120, 22);
    SetFocus(edit);
    const std::string secret = "Streng geheim, lang genug zum Wachsen";
    Type(secret);
    EXPECT_EQ(TextOf(edit), secret);

    SetWindowText(edit, "ab");
    const std::string_view storage = EditStorage(edit);
    // Two letters and at least one byte behind them; otherwise the zero check below could pass on
    // an empty range.
    ASSERT_GE(storage.size(), 3u);
    EXPECT_EQ(storage.substr(0, 2), "ab");
    EXPECT_TRUE(std::all_of(storage.begin() + 2, storage.end(), [](char c) { return c == 0; }));

    DestroyWindow(edit);
    // Growing while typing gave back smaller blocks, destroying gave back the last one: all zeroed.
    ASSERT_GE(Released().size(), 2u);
    for (const std::vector<char>& block : Released())
        EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](char c) { return c == 0; }));
    // The last block still has room for the 37 typed characters, so setting the short text did not
    // move it to a smaller one.
    EXPECT_GE(Released().back().size(), secret.size());
}

TEST_F(EditTest, SetSelSelectsAndAStaleHandleFailsQuietly)
{
    const HWND edit = Make("EDIT", "Kategorie", kEditStyle, 10, 10, 150, 22);
    EXPECT_EQ(TextOf(edit), "Kategorie");
    // An end beyond the text is cut to its length, here 9.
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    EXPECT_EQ(SelectionOf(edit), (Selection{0, 9}));
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(2, 4));
    EXPECT_EQ(SelectionOf(edit), (Selection{2, 4}));
    // A start of 0xFFFF drops the selection and leaves the caret at its end, 4.
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0xFFFF, 0));
    EXPECT_EQ(SelectionOf(edit), (Selection{4, 4}));
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);

    // From here the handle is stale: messages and queries must give 0 or an empty view.
    DestroyWindow(edit);
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), 0);
    EXPECT_EQ(GetWindowTextLength(edit), 0);
    EXPECT_TRUE(EditStorage(edit).empty());
}

TEST_F(EditTest, UmlautsAreTypedAndAClickPlacesTheCaret)
{
    const HWND edit = Make("EDIT", "", kEditStyle, 10, 10, 150, 22);
    SetFocus(edit);
    Type("Gr");
    // Type would use the character as the key code as well, so the umlaut and the sharp s are
    // given with separate key codes.
    Key(0xDE, 0xF6);
    Key(0xDB, 0xDF);
    Type("e");
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(TextOf(edit), "Gr\xF6\xDF" "e");
    // Two pixels inside the edit's left edge, so the caret lands before the first letter; Delete
    // then has to remove the "G".
    Click(12, 20);
    EXPECT_EQ(SelectionOf(edit), (Selection{0, 0}));
    Key(VK_DELETE);
    EXPECT_EQ(TextOf(edit), "r\xF6\xDF" "e");
}

}  // namespace
}  // namespace controls_test
