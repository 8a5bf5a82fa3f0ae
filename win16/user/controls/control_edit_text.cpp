/*
 * Holds an edit's characters in a buffer that is zeroed before it is given up, so the text does
 * not linger in freed memory. Changes of text go through Replace, which Assign calls for the whole
 * length. Bytes past length_ stay zero, because Grow zero-fills new storage and Replace wipes what
 * a shorter text leaves behind.
 */
#include "win16/user/controls/control_edit_text.h"

#include <algorithm>
#include <cstring>

namespace win16::user::controls {

namespace {

testing::ReleaseObserver g_release_observer = nullptr;

// Through a volatile pointer, so the stores are not dropped as dead.
void Wipe(char* data, size_t size)
{
    volatile char* p = data;
    for (size_t i = 0; i < size; ++i)
        p[i] = 0;
}

void WipeAndRelease(std::vector<char>& storage)
{
    Wipe(storage.data(), storage.size());
    if (g_release_observer != nullptr && !storage.empty())
        g_release_observer(storage.data(), storage.size());
    std::vector<char>().swap(storage);
}

}  // namespace

EditText::~EditText() { Release(); }

EditText::EditText(EditText&& other) noexcept : storage_(std::move(other.storage_)), length_(other.length_)
{
    other.storage_.clear();
    other.length_ = 0;
}

EditText& EditText::operator=(EditText&& other) noexcept
{
    if (this != &other) {
        Release();
        storage_.swap(other.storage_);
        length_ = other.length_;
        other.length_ = 0;
    }
    return *this;
}

void EditText::Release()
{
    WipeAndRelease(storage_);
    length_ = 0;
}

void EditText::Grow(size_t needed)
{
    if (needed <= storage_.size())
        return;
    std::vector<char> larger(std::max<size_t>({needed, storage_.size() * 2, 32}), '\0');
    std::copy_n(storage_.data(), length_, larger.data());
    storage_.swap(larger);
    // After the swap, larger holds the old buffer; leaving it to the vector's destructor would
    // free it with the text still in it.
    WipeAndRelease(larger);
}

void EditText::Assign(std::string_view text)
{
    Replace(0, length_, text);
}

void EditText::Replace(size_t pos, size_t count, std::string_view insert)
{
    pos = std::min(pos, length_);
    count = std::min(count, length_ - pos);
    const size_t tail = length_ - pos - count;
    const size_t new_length = length_ - count + insert.size();
    // The inserted text must not point into this object's own storage, as growing releases that
    // buffer. The extra byte is for the terminator.
    Grow(new_length + 1);
    char* data = storage_.data();
    if (tail != 0)
        std::memmove(data + pos + insert.size(), data + pos + count, tail);
    if (!insert.empty())
        std::memcpy(data + pos, insert.data(), insert.size());
    // Replacing 2 characters of "abcdef" at 1 with "X" gives "aXdef", and the stale 'f' left at
    // index 5 is zeroed here.
    if (new_length < length_)
        Wipe(data + new_length, length_ - new_length);
    data[new_length] = '\0';
    length_ = new_length;
}

namespace testing {
void SetEditReleaseObserver(ReleaseObserver observer) { g_release_observer = observer; }
}  // namespace testing

}  // namespace win16::user::controls
