/*
 * Translates key names into strokes, and strokes into characters and back. ParseKeyName peels off
 * the modifier prefixes and leaves the last part to BaseKey. CharacterOfKey and KeyForCharacter
 * work in opposite directions but read the same kPunctuation and kShiftedDigits tables, so a
 * change to either table alters both.
 */
#include "win16/host/headless/key_names.h"

#include <array>
#include <cctype>
#include <string>

#include "win16.h"

namespace win16::host {

namespace {

struct NamedKey {
    std::string_view name;
    WORD virtual_key;
};

// Names are lower case because they are compared after Lower. The array size must match the list:
// spare entries would have empty names, and an empty key name would then match one.
constexpr std::array<NamedKey, 14> kNamedKeys = {{
    {"enter", VK_RETURN},
    {"escape", VK_ESCAPE},
    {"tab", VK_TAB},
    {"space", VK_SPACE},
    {"backspace", VK_BACK},
    {"delete", VK_DELETE},
    {"home", VK_HOME},
    {"end", VK_END},
    {"pageup", VK_PRIOR},
    {"pagedown", VK_NEXT},
    {"left", VK_LEFT},
    {"right", VK_RIGHT},
    {"up", VK_UP},
    {"down", VK_DOWN},
}};

// US layout: the unshifted and shifted character of each punctuation key.
struct PunctuationKey {
    WORD virtual_key;
    char plain;
    char shifted;
};

constexpr std::array<PunctuationKey, 11> kPunctuation = {{
    {0xBA, ';', ':'},
    {0xBB, '=', '+'},
    {0xBC, ',', '<'},
    {0xBD, '-', '_'},
    {0xBE, '.', '>'},
    {0xBF, '/', '?'},
    {0xC0, '`', '~'},
    {0xDB, '[', '{'},
    {0xDC, '\\', '|'},
    {0xDD, ']', '}'},
    {0xDE, '\'', '"'},
}};

// The position is the digit: index 0 holds ')', the shifted 0, and index 9 holds '('.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char matters, because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Expects a lower-case name without modifiers. Letters and digits have their upper-case ASCII code
// as virtual key; any other single character gives nothing.
std::optional<WORD> BaseKey(const std::string& name)
{
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z')
            return static_cast<WORD>(c - 'a' + 'A');
        if (c >= '0' && c <= '9')
            return static_cast<WORD>(c);
        return std::nullopt;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == name)
            return key.virtual_key;
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        const std::string digits = name.substr(1);
        // Checked before std::stoi, which would throw on a name like "fab". The zero test refuses
        // "f05", while "f10" goes on and becomes VK_F1 + 9.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0')
            return std::nullopt;
        const int number = std::stoi(digits);
        if (number >= 1 && number <= 12)
            return static_cast<WORD>(VK_F1 + number - 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> ParseKeyName(std::string_view name)
{
    KeyStroke stroke;
    std::string rest = Lower(name);
    // "Ctrl+Shift+F4" sets ctrl, then shift, and leaves "f4" for BaseKey. "ctrl+" leaves an empty
    // name, which BaseKey does not know.
    for (;;) {
        const size_t plus = rest.find('+');
        if (plus == std::string::npos)
            break;
        const std::string modifier = rest.substr(0, plus);
        bool* flag = modifier == "shift" ? &stroke.shift
                     : modifier == "ctrl" ? &stroke.ctrl
                     : modifier == "alt"  ? &stroke.alt
                                          : nullptr;
        // Refuses both an unknown prefix and a repeated one.
        if (flag == nullptr || *flag)
            return std::nullopt;
        *flag = true;
        rest = rest.substr(plus + 1);
    }
    const auto key = BaseKey(rest);
    if (!key)
        return std::nullopt;
    stroke.virtual_key = *key;
    return stroke;
}

// The alt flag plays no part in the result; ctrl is tested before shift.
BYTE CharacterOfKey(const KeyStroke& stroke)
{
    const WORD vk = stroke.virtual_key;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives the control codes 1 to 26, so Ctrl+C is 3, with or without
        // Shift.
        if (stroke.ctrl)
            return static_cast<BYTE>(vk - 'A' + 1);
        return static_cast<BYTE>(stroke.shift ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') {
        if (stroke.ctrl)
            return 0;
        return static_cast<BYTE>(stroke.shift ? kShiftedDigits[vk - '0'] : vk);
    }
    for (const PunctuationKey& key : kPunctuation) {
        if (key.virtual_key == vk)
            return stroke.ctrl ? 0 : static_cast<BYTE>(stroke.shift ? key.shifted : key.plain);
    }
    switch (vk) {
    case VK_RETURN:
        return stroke.ctrl ? '\n' : '\r';
    case VK_TAB:
        return stroke.ctrl ? 0 : '\t';
    case VK_ESCAPE:
        return 0x1B;
    case VK_BACK:
        return stroke.ctrl ? 0x7F : 0x08;
    case VK_SPACE:
        return ' ';
    default:
        return 0;
    }
}

std::optional<KeyStroke> KeyForCharacter(BYTE character)
{
    if (character >= 'a' && character <= 'z')
        return KeyStroke{static_cast<WORD>(character - 'a' + 'A')};
    // The fields are filled by position and the second one is shift, so reordering KeyStroke would
    // change these results without a compile error.
    if (character >= 'A' && character <= 'Z')
        return KeyStroke{character, true};
    if (character >= '0' && character <= '9')
        return KeyStroke{character};
    if (character == ' ')
        return KeyStroke{VK_SPACE};
    if (character == '\t')
        return KeyStroke{VK_TAB};
    // '@' is found at index 2, which gives the 2 key with Shift.
    const size_t digit = kShiftedDigits.find(static_cast<char>(character));
    if (digit != std::string_view::npos)
        return KeyStroke{static_cast<WORD>('0' + digit), true};
    for (const PunctuationKey& key : kPunctuation) {
        if (key.plain == static_cast<char>(character))
            return KeyStroke{key.virtual_key};
        if (key.shifted == static_cast<char>(character))
            return KeyStroke{key.virtual_key, true};
    }
    // Must follow the tab test above, or tab would be refused as well. Carriage return and line
    // feed end here.
    if (character < 0x20 || character == 0x7F)
        return std::nullopt;
    return KeyStroke{};
}

}  // namespace win16::host
