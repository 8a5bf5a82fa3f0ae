/*
 * Turns evdev key codes into virtual keys and characters through libxkbcommon. Until UseKeymap has
 * succeeded once, Press and Release give zeros; after that they read state_, whose modifiers
 * change only through SetModifiers. Press also feeds the compose state, which remembers a dead key
 * from one press to the next. Release and Repeats leave it alone, so letting go of a dead key does
 * not disturb the sequence.
 */
#include "win16/host/wayland/xkb_keys.h"

#include <cstdlib>
#include <string>

#include "win16/core/windows1252.h"
#include "win16/host/keysyms/keysym_keys.h"

namespace win16::host {

namespace {

// Evdev codes are the keymap's codes less 8, as X numbered them.
constexpr uint32_t kEvdevOffset = 8;

// The locale whose compose table applies, as setlocale would choose it.
const char* ComposeLocale()
{
    // The first variable that is set and not empty wins: with LC_ALL empty, LC_CTYPE unset and
    // LANG de_DE.UTF-8, the result is de_DE.UTF-8.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}

// Delete and the C0 controls other than the ones the platform types (Backspace, Tab, Enter,
// Escape and the Ctrl+letter codes) type nothing.
BYTE Typed(uint32_t code_point, xkb_keysym_t keysym)
{
    if (code_point == 0 || code_point == 0x7F || keysym == XKB_KEY_Delete || keysym == XKB_KEY_KP_Delete)
        return 0;
    return Windows1252FromCodePoint(code_point).value_or(0);
}

}  // namespace

XkbKeys::XkbKeys() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{
    if (context_ == nullptr)
        return;
    // A locale without a compose table is no failure: compose_ stays null and Composed types each
    // key directly.
    compose_table_ = xkb_compose_table_new_from_locale(context_, ComposeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (compose_table_ != nullptr)
        compose_ = xkb_compose_state_new(compose_table_, XKB_COMPOSE_STATE_NO_FLAGS);
}

XkbKeys::~XkbKeys()
{
    xkb_compose_state_unref(compose_);
    xkb_compose_table_unref(compose_table_);
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

bool XkbKeys::UseKeymap(std::string_view text)
{
    if (context_ == nullptr)
        return false;
    // The view need not end in a NUL, or may count one in its length; the copy stops at the first
    // and gives xkb the C string it needs.
    const std::string terminated(text.substr(0, text.find('\0')));
    xkb_keymap* keymap = xkb_keymap_new_from_string(context_, terminated.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr)
        return false;
    xkb_state* state = xkb_state_new(keymap);
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        return false;
    }
    // The old pair goes only now that both new objects exist, so a failure above leaves the old
    // keymap working.
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
    // A sequence begun under the old keymap is dropped.
    if (compose_ != nullptr)
        xkb_compose_state_reset(compose_);
    return true;
}

void XkbKeys::SetModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group)
{
    // The group goes in as the locked layout, with the depressed and latched layouts zero.
    if (state_ != nullptr)
        xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

WORD XkbKeys::VirtualKeyOf(xkb_keycode_t code) const
{
    // The virtual key names the key, not what the modifiers make of it: Shift+1 is still VK '1'.
    const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
    // Level 0 is the key without Shift; a key with no symbol there falls back to the one it types
    // now.
    const xkb_keysym_t* base = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &base);
    const xkb_keysym_t typed = xkb_state_key_get_one_sym(state_, code);
    return host::VirtualKeyOf(count > 0 ? base[0] : typed, typed);
}

BYTE XkbKeys::Composed(xkb_keycode_t code, xkb_keysym_t typed)
{
    // Compose ignores modifier keysyms, so Shift pressed between a dead key and its letter does
    // not end the sequence.
    if (compose_ == nullptr || xkb_compose_state_feed(compose_, typed) != XKB_COMPOSE_FEED_ACCEPTED)
        return Typed(xkb_state_key_get_utf32(state_, code), typed);
    switch (xkb_compose_state_get_status(compose_)) {
    case XKB_COMPOSE_COMPOSING:
        return 0;
    case XKB_COMPOSE_COMPOSED: {
        // For example dead_acute, then e: the first press returns 0 above, the second arrives here
        // with eacute and types 0xE9.
        const xkb_keysym_t result = xkb_compose_state_get_one_sym(compose_);
        xkb_compose_state_reset(compose_);
        return Typed(xkb_keysym_to_utf32(result), result);
    }
    case XKB_COMPOSE_CANCELLED:
        // The key that breaks a sequence is swallowed with it; the reset lets the next key start
        // afresh.
        xkb_compose_state_reset(compose_);
        return 0;
    case XKB_COMPOSE_NOTHING:
        break;
    }
    return Typed(xkb_state_key_get_utf32(state_, code), typed);
}

DecodedKey XkbKeys::Press(uint32_t key)
{
    if (state_ == nullptr)
        return {};
    const xkb_keycode_t code = key + kEvdevOffset;
    const xkb_keysym_t typed = xkb_state_key_get_one_sym(state_, code);
    return DecodedKey{VirtualKeyOf(code), Composed(code, typed)};
}

WORD XkbKeys::Release(uint32_t key) const { return state_ != nullptr ? VirtualKeyOf(key + kEvdevOffset) : 0; }

bool XkbKeys::Repeats(uint32_t key) const
{
    return keymap_ != nullptr && xkb_keymap_key_repeats(keymap_, key + kEvdevOffset) != 0;
}

}  // namespace win16::host
