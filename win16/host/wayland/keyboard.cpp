/*
 * Decodes a seat's key events through keys_ and queues them as input. A press of a repeating key
 * arms repeating_; the owner waits no longer than NextRepeatMs says and then calls Repeat, which
 * queues the key again. Its release, the loss of focus, a new keymap, a press of a key that does
 * not repeat or a rate of zero disarms it.
 */
#include "win16/host/wayland/keyboard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string_view>

namespace win16::host {

const wl_keyboard_listener Keyboard::kListener = {
    .keymap = OnKeymap,
    .enter = OnEnter,
    .leave = OnLeave,
    .key = OnKey,
    .modifiers = OnModifiers,
    .repeat_info = OnRepeatInfo,
};

Keyboard::Keyboard(wl_keyboard* keyboard, InputQueue& queue, std::function<uint32_t()> now_ms)
    : keyboard_(keyboard), queue_(queue), now_ms_(std::move(now_ms))
{
    // The listener holds this pointer, so the object must stay at its address while the proxy
    // lives.
    wl_keyboard_add_listener(keyboard_, &kListener, this);
}

Keyboard::~Keyboard()
{
    if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(keyboard_);
    else
        wl_keyboard_destroy(keyboard_);
}

void Keyboard::OnKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size)
{
    auto* self = static_cast<Keyboard*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            self->keys_.UseKeymap(std::string_view(static_cast<const char*>(text), size));
            munmap(text, size);
        }
    }
    // The descriptor is ours whatever the format and whether or not the mapping worked, so each
    // path closes it.
    close(fd);
    self->repeating_.reset();
}

// Keys already down when the focus came were pressed for someone else: they type nothing here.
void Keyboard::OnEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}

void Keyboard::OnLeave(void* data, wl_keyboard*, uint32_t, wl_surface*)
{
    // After a leave no release comes for keys still down, so the repeat would never end.
    static_cast<Keyboard*>(data)->repeating_.reset();
}

void Keyboard::OnKey(void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key, uint32_t state)
{
    auto* self = static_cast<Keyboard*>(data);
    if (!self->keys_.HasKeymap())
        return;
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
        const DecodedKey decoded = self->keys_.Press(key);
        if (decoded.virtual_key != 0 || decoded.character != 0)
            self->queue_.Key(decoded.virtual_key, true, decoded.character, serial);
        // The latest press takes over the repeat: with A held, pressing B makes B repeat, and a
        // key that does not repeat stops A.
        if (self->keys_.Repeats(key) && self->rate_per_second_ > 0)
            self->repeating_ = Held{key, serial, self->now_ms_() + static_cast<uint32_t>(self->delay_ms_)};
        else
            self->repeating_.reset();
        return;
    }
    // Only the repeating key's own release ends it: with A and then B held, letting go of A leaves
    // B repeating.
    if (self->repeating_ && self->repeating_->key == key)
        self->repeating_.reset();
    if (const WORD virtual_key = self->keys_.Release(key); virtual_key != 0)
        self->queue_.Key(virtual_key, false, 0, serial);
}

void Keyboard::OnModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                           uint32_t group)
{
    static_cast<Keyboard*>(data)->keys_.SetModifiers(depressed, latched, locked, group);
}

void Keyboard::OnRepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay)
{
    auto* self = static_cast<Keyboard*>(data);
    self->rate_per_second_ = rate;
    self->delay_ms_ = delay;
    // Together with the check in OnKey this keeps the rate above zero while a key repeats, so
    // Repeat can divide by it.
    if (rate <= 0)
        self->repeating_.reset();
}

std::optional<uint32_t> Keyboard::NextRepeatMs() const
{
    if (!repeating_)
        return std::nullopt;
    return repeating_->next_ms;
}

void Keyboard::Repeat(uint32_t now_ms)
{
    // The signed difference survives the clock's wrap: now 5 and next 0xFFFFFFFB differ by 10, so
    // the repeat is due.
    if (!repeating_ || static_cast<int32_t>(now_ms - repeating_->next_ms) < 0)
        return;
    // One repeat however late the wait ended, as a held key on a busy machine types once.
    const DecodedKey decoded = keys_.Press(repeating_->key);
    queue_.Key(decoded.virtual_key, true, decoded.character, repeating_->serial);
    // Counted from now, so missed repeats are not made up; a rate of 25 gives 40 ms.
    repeating_->next_ms = now_ms + static_cast<uint32_t>(1000 / rate_per_second_);
}

}  // namespace win16::host
