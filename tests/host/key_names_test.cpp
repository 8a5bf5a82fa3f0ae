/*
 * Checks the keyboard mapping in both directions: from a written key name to a stroke and the
 * character it types, and from a character back to the stroke that produces it. Each parsed stroke
 * is passed on to CharacterOfKey, so a name, its stroke and its character are tested as one chain.
 * The last test closes the loop over printable ASCII.
 */
#include <gtest/gtest.h>

#include "win16.h"
#include "win16/host/headless/key_names.h"

namespace win16::host {
namespace {

TEST(KeyNames, NamesAndTheCharactersTheyType)
{
    struct Case {
        const char* name;
        // Written as virtual key, shift, ctrl, alt, with flags left out being false: {'W', false,
        // false, true} is Alt+W.
        KeyStroke stroke;
        // 0 marks a key that types nothing, such as Home. Ctrl with a letter gives its place in
        // the alphabet: Z is 26, hence 0x1A.
        BYTE character;
    };
    const Case cases[] = {
        {"a", {'A'}, 'a'},
        {"Z", {'Z'}, 'z'},
        {"Shift+a", {'A', true}, 'A'},
        {"Ctrl+C", {'C', false, true}, 0x03},
        {"ctrl+shift+z", {'Z', true, true}, 0x1A},
        {"Alt+W", {'W', false, false, true}, 'w'},
        {"0", {'0'}, '0'},
        {"9", {'9'}, '9'},
        {"Shift+1", {'1', true}, '!'},
        {"Enter", {VK_RETURN}, '\r'},
        {"ENTER", {VK_RETURN}, '\r'},
        {"Escape", {VK_ESCAPE}, 0x1B},
        {"Tab", {VK_TAB}, '\t'},
        {"Space", {VK_SPACE}, ' '},
        {"Backspace", {VK_BACK}, 0x08},
        {"Delete", {VK_DELETE}, 0},
        {"Home", {VK_HOME}, 0},
        {"End", {VK_END}, 0},
        {"PageUp", {VK_PRIOR}, 0},
        {"pagedown", {VK_NEXT}, 0},
        {"Left", {VK_LEFT}, 0},
        {"Right", {VK_RIGHT}, 0},
        {"Up", {VK_UP}, 0},
        {"Down", {VK_DOWN}, 0},
        {"F1", {VK_F1}, 0},
        {"f12", {VK_F12}, 0},
        {"Alt+F4", {VK_F4, false, false, true}, 0},
        {"Shift+Tab", {VK_TAB, true}, '\t'},
    };
    for (const Case& c : cases) {
        const auto stroke = ParseKeyName(c.name);
        // ASSERT rather than EXPECT, because the next lines dereference the optional.
        ASSERT_TRUE(stroke) << c.name;
        EXPECT_EQ(*stroke, c.stroke) << c.name;
        EXPECT_EQ(CharacterOfKey(*stroke), c.character) << c.name;
    }
}

TEST(KeyNames, UnknownNames)
{
    for (const char* name : {"", "Foo", "F0", "F13", "F01", "Shift", "Shift+", "+A", "Shift+Shift+A", "Meta+A", "AB",
                             "!", "Ctrl+Foo", "Enter+Shift"})
        EXPECT_FALSE(ParseKeyName(name)) << "'" << name << "'";
}

TEST(KeyNames, KeysForTypedCharacters)
{
    struct Case {
        BYTE character;
        KeyStroke stroke;
    };
    // An engaged stroke with virtual key 0 means the character can be typed but has no key, unlike
    // the empty optional that '\n' gives below.
    const Case cases[] = {
        {'q', {'Q'}},          {'Q', {'Q', true}},   {'7', {'7'}},    {' ', {VK_SPACE}}, {'\t', {VK_TAB}},
        {'!', {'1', true}},    {'-', {0xBD}},        {'_', {0xBD, true}},
        {0xE4, {0}},  // a letter without a key of its own on the layout
        {0x80, {0}},
    };
    for (const Case& c : cases) {
        const auto stroke = KeyForCharacter(c.character);
        ASSERT_TRUE(stroke) << int(c.character);
        EXPECT_EQ(*stroke, c.stroke) << int(c.character);
    }
    // Typing a character and pressing its key agree wherever the key exists.
    for (int character = 0x20; character < 0x7F; ++character) {
        const auto stroke = KeyForCharacter(static_cast<BYTE>(character));
        ASSERT_TRUE(stroke);
        if (stroke->virtual_key != 0) {
            EXPECT_EQ(CharacterOfKey(*stroke), character) << character;
        }
    }
    EXPECT_FALSE(KeyForCharacter('\n'));
    EXPECT_FALSE(KeyForCharacter(0x7F));
}

}  // namespace
}  // namespace win16::host
